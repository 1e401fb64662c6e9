// Output files written whole or not at all, or through as streams once their text is whole, and
// the stop signals that give them up; the platform's calls are in file_posix.cpp and
// file_windows.cpp.
#include "cli/output_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "console/console.h"

namespace sortlab {

// The name of a temporary not yet put in place, where a signal handler finds it without
// allocating or locking: a node of a list that only grows, each node taken by one temporary at a
// time and armed while its name may be removed. A handler reads a node only while it is armed,
// and its name is written only while it is not.
struct KeptTemporary {
    std::atomic<bool> taken{true};
    std::atomic<bool> armed{false};
    std::string path;
    KeptTemporary* next = nullptr;  // set before the node joins the list, never changed
};

namespace {

namespace platform = file_platform;

// The state here belongs to the process rather than to an object, because a signal does: the
// temporaries a handler removes, the flag it sets, and whether the files are being renamed, when
// the removal waits.
std::atomic<KeptTemporary*> kept_temporaries{nullptr};
std::atomic<int> stop_flag{0};
std::atomic<bool> renaming{false};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free &&
              std::atomic<KeptTemporary*>::is_always_lock_free);

extern "C" void on_stop(int /*signal*/) {
    stop_flag.store(1);
    if (!renaming.load()) {
        remove_temporaries();
    }
}

// Keeps PATH where remove_temporaries finds it. The nodes are never freed, as a handler may be
// walking the list; a run has a node for each of its temporaries at most.
KeptTemporary* keep(const std::string& path) {
    KeptTemporary* node = nullptr;
    for (KeptTemporary* each = kept_temporaries.load(); each != nullptr && node == nullptr;
         each = each->next) {
        bool taken = false;
        if (each->taken.compare_exchange_strong(taken, true)) {
            node = each;
        }
    }
    if (node == nullptr) {
        node = new KeptTemporary;  // NOLINT(cppcoreguidelines-owning-memory): kept for good
        node->next = kept_temporaries.load();
        while (!kept_temporaries.compare_exchange_weak(node->next, node)) {
        }
    }
    node->path = path;
    node->armed.store(true);
    return node;
}

void forget(KeptTemporary*& node) {
    if (node != nullptr) {
        node->armed.store(false);
        node->taken.store(false);
        node = nullptr;
    }
}

// Writes are gathered into blocks of this size, so that a run makes few system calls.
constexpr std::size_t block_size = std::size_t{1} << 16;

// The whole of DATA written, a write interrupted by a signal made again unless it was a stop (a
// FIFO whose reader takes nothing would keep the program waiting): 0, or the errno.
int write_all(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const long long put = platform::write_some(fd, data, size);
        if (put == -EINTR && stop_flag.load() == 0) {
            continue;
        }
        if (put <= 0) {
            return put < 0 ? static_cast<int>(-put) : EIO;
        }
        data += put;
        size -= static_cast<std::size_t>(put);
    }
    return 0;
}

// The status of a program whose reader has gone, as a shell reports one killed by SIGPIPE.
constexpr int reader_gone_status = 141;

std::string reason(int fault) {
    return std::strerror(fault);
}

// The folder's name as a message shows it.
std::string folder_shown(const std::string& folder, ShowName show) {
    std::string shown(1, '\'');  // piece by piece: g++ 12 warns wrongly of "'" + a string
    shown += show(folder.empty() ? "." : folder);
    shown += '\'';
    return shown;
}

}  // namespace

void remove_temporaries() noexcept {
    for (KeptTemporary* node = kept_temporaries.load(); node != nullptr; node = node->next) {
        if (node->armed.load()) {
            platform::remove_now(node->path.c_str());
        }
    }
}

bool begin_renames() noexcept {
    renaming.store(true);
    if (stop_flag.load() != 0) {
        renaming.store(false);
        return false;
    }
    return true;
}

void end_renames() noexcept {
    renaming.store(false);
}

StopSignals::StopSignals() {
    stop_flag.store(0);
    platform::catch_stops(on_stop);
}

StopSignals::~StopSignals() {
    platform::restore_stops();
}

const std::atomic<int>& StopSignals::flag() {
    return stop_flag;
}

OutputFile::~OutputFile() {
    discard();
}

std::string OutputFile::failed(std::string message) {
    discard();
    failure_ = std::move(message);
    return failure_;
}

std::string OutputFile::open(const std::string& path, ShowName show) {
    discard();
    path_ = path;
    show_ = show;
    shown_.assign(1, '\'');  // appended piece by piece: g++ 12 warns wrongly of "'" + a string
    shown_ += show(path);
    shown_ += '\'';
    failure_.clear();
    buffer_.clear();
    identity_ = {};
    sealed_ = false;
    standard_ = path == "-";
    stream_ = standard_;
    if (standard_) {
        shown_ = "standard output";
        identity_.file = platform::identity_of(1);
        open_ = true;
        return "";
    }
    platform::Kind kind = platform::Kind::absent;
    if (const int fault = platform::resolve(path, target_, kind); fault != 0) {
        return failed("cannot write " + shown_ + ": " + reason(fault));
    }
    folder_ = platform::folder_of(target_);
    if (kind == platform::Kind::absent) {
        const std::string& folder = folder_;
        identity_.folder = platform::identity_of(folder.empty() ? "." : folder.c_str());
        const std::size_t start =
            folder.empty() ? 0 : folder.size() + (folder.back() == '/' ? 0 : 1);
        identity_.name = target_.substr(std::min(start, target_.size()));
    } else {
        identity_.file = platform::identity_of(target_.c_str());
    }
    if (kind == platform::Kind::folder) {
        return failed("cannot write " + shown_ + ": " + reason(EISDIR));
    }
    stream_ = kind == platform::Kind::stream;
    if (stream_) {
        if (const int fault = platform::may_write(target_.c_str()); fault != 0) {
            return failed("cannot write " + shown_ + ": " + reason(fault));
        }
    } else if (const int fault = platform::may_create_in(folder_); fault != 0) {
        // A folder that is not there is the fault of the name; any other failure is the
        // temporary's, in a folder where the file itself might well be writable.
        if (fault == ENOENT || fault == ENOTDIR) {
            return failed("cannot write " + shown_ + ": " + reason(fault));
        }
        return failed("cannot create a temporary file for " + shown_ + " in the folder " +
                      folder_shown(folder_, show) + ": " + reason(fault));
    }
    buffer_.reserve(block_size);
    open_ = true;
    return "";
}

std::string OutputFile::make_room() {
    std::string folder;
    int fault = 0;
    // Held back between the making of the temporary and the keeping of its name, so that a stop
    // never leaves one that the handler could not find.
    platform::hold_stops();
    if (stream_) {
        fault = platform::create_spool(folder, fd_);
    } else {
        folder = folder_;
        fault = platform::create_temporary(folder_, target_.c_str(), temporary_, fd_);
        if (fault == 0) {
            kept_ = keep(temporary_);
        }
    }
    platform::release_stops();
    if (fault == 0) {
        return "";
    }
    fd_ = -1;
    if (!stream_ && (fault == ENOENT || fault == ENOTDIR)) {
        return failed("cannot write " + shown_ + ": " + reason(fault));
    }
    return failed("cannot create a temporary file for " + shown_ + " in the folder " +
                  folder_shown(folder, show_) + ": " + reason(fault));
}

void OutputFile::put(std::string_view text) {
    if (fd_ < 0 && !make_room().empty()) {
        return;
    }
    if (const int fault = write_all(fd_, text.data(), text.size()); fault != 0) {
        // The spool's failure is the temporary's, not the stream's.
        static_cast<void>(
            failed(stream_ ? "cannot write a temporary file for " + shown_ + ": " + reason(fault)
                           : "cannot write " + shown_ + ": " + reason(fault)));
    }
}

std::string OutputFile::flush() {
    if (open_ && !buffer_.empty()) {
        put(buffer_);
        buffer_.clear();
    }
    return failure_;
}

std::string OutputFile::write(std::string_view text) {
    if (!open_ || sealed_) {
        return failure_;
    }
    if (buffer_.size() + text.size() < block_size) {
        buffer_.append(text);
        return "";
    }
    // A block or more goes out as it stands, after what was gathered, without a copy.
    if (flush().empty()) {
        put(text);
    }
    return failure_;
}

std::string OutputFile::seal() {
    if (!open_ || sealed_) {
        return failure_;
    }
    // A file given no text is made all the same, empty.
    if (!flush().empty() || (fd_ < 0 && !make_room().empty())) {
        return failure_;
    }
    sealed_ = true;
    if (stream_) {
        return "";  // the spool is read back when the stream is delivered
    }
    int fault = platform::sync(fd_);
    const int closed = platform::close_fd(fd_);
    fd_ = -1;
    fault = fault != 0 ? fault : closed;
    return fault == 0 ? "" : failed("cannot write " + shown_ + ": " + reason(fault));
}

std::string OutputFile::deliver() {
    if (!open_ || !sealed_ || !stream_) {
        return failure_;
    }
    int stream = 1;
    if (!standard_) {
        if (const int fault = platform::open_stream(target_.c_str(), stream); fault != 0) {
            return failed("cannot write " + shown_ + ": " + reason(fault));
        }
    }
    int fault = platform::seek_start(fd_);
    std::vector<char> block(fault == 0 ? block_size : 0);
    // Block by block, the flag looked at between them: a stop ends a long delivery too.
    while (fault == 0 && stop_flag.load() == 0) {
        const long long got = platform::read_some(fd_, block.data(), block.size());
        if (got == -EINTR) {
            continue;
        }
        if (got <= 0) {
            fault = static_cast<int>(-got);
            break;
        }
        fault = write_all(stream, block.data(), static_cast<std::size_t>(got));
    }
    if (fault == 0 && stop_flag.load() != 0) {
        fault = EINTR;
    }
    const int closed = standard_ ? 0 : platform::close_fd(stream);
    fault = fault != 0 ? fault : closed;
    if (fault != 0) {
        return failed("cannot write " + shown_ + ": " + reason(fault));
    }
    discard();  // the spool goes; the stream has its text
    return "";
}

std::string OutputFile::put_in_place(std::string& folder) {
    if (!open_ || !sealed_ || stream_) {
        return failure_;
    }
    if (const int fault = platform::replace(temporary_.c_str(), target_.c_str()); fault != 0) {
        std::string message = "cannot rename the temporary file '";
        message += show_(temporary_);
        message += "' over " + shown_ + ": " + reason(fault);
        return failed(std::move(message));
    }
    forget(kept_);
    temporary_.clear();
    folder = folder_;
    open_ = false;
    return "";
}

void OutputFile::discard() {
    if (fd_ >= 0) {
        static_cast<void>(platform::close_fd(fd_));
    }
    fd_ = -1;
    open_ = false;
    buffer_.clear();
    if (!temporary_.empty()) {
        platform::remove_now(temporary_.c_str());
        temporary_.clear();
    }
    forget(kept_);
}

int close_standard_output() {
    FLUSH();
    if (OUTPUTFAILURE() == EPIPE) {
        return reader_gone_status;
    }
    return CLOSECONSOLE();
}

}  // namespace sortlab

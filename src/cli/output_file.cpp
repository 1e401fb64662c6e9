// Output files written whole or not at all, or through as streams, and the checks made on them
// before a run; the platform's calls are in file_posix.cpp and file_windows.cpp.
#include "cli/output_file.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "cli/file_platform.h"
#include "console/console.h"

namespace sortlab {
namespace {

namespace platform = file_platform;

// Writes are gathered into blocks of this size, so that a run makes few system calls.
constexpr std::size_t block_size = std::size_t{1} << 16;

// The whole of DATA written, a write interrupted by a signal made again: 0, or the errno.
int write_all(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const long long put = platform::write_some(fd, data, size);
        if (put == -EINTR) {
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

// The paths of the temporaries not yet finished, where a signal handler can reach them without
// allocating or locking: fixed buffers, each given out whole and then armed. The only state here
// that belongs to the process rather than to an object, because a signal belongs to the process.
constexpr std::size_t slots = 8;
constexpr std::size_t path_room = 4096;
struct TemporarySlot {
    std::atomic<bool> taken{false};
    std::atomic<bool> armed{false};
    std::array<char, path_room> path{};
};
std::array<TemporarySlot, slots> temporaries;
static_assert(std::atomic<bool>::is_always_lock_free);

// Keeps PATH where remove_temporaries finds it: the slot, or -1 when it cannot be kept.
int keep(const std::string& path) {
    if (path.size() >= path_room) {
        return -1;
    }
    for (std::size_t k = 0; k < slots; ++k) {
        bool free = false;
        if (temporaries[k].taken.compare_exchange_strong(free, true)) {
            std::memcpy(temporaries[k].path.data(), path.c_str(), path.size() + 1);
            temporaries[k].armed.store(true);
            return static_cast<int>(k);
        }
    }
    return -1;
}

void forget(int slot) {
    if (slot >= 0) {
        temporaries[static_cast<std::size_t>(slot)].armed.store(false);
        temporaries[static_cast<std::size_t>(slot)].taken.store(false);
    }
}

std::string reason(int fault) {
    return std::strerror(fault);
}

// Which file PATH reaches: the file itself when there is one; otherwise its folder and its
// last name, so that X and ./X, both still to be made, are seen to be one.
struct Reached {
    platform::Identity file;
    platform::Identity folder;
    std::string name;
    bool operator==(const Reached&) const = default;
};

Reached reached(const std::string& path) {
    if (path == "-") {
        return {platform::identity_of(1), {}, {}};
    }
    if (const platform::Identity file = platform::identity_of(path.c_str()); file.known) {
        return {file, {}, {}};
    }
    const std::string folder = platform::folder_of(path);
    const platform::Identity in = platform::identity_of(folder.empty() ? "." : folder.c_str());
    if (!in.known) {
        return {};
    }
    const std::size_t start = folder.empty() ? 0 : folder.size() + (folder.back() == '/' ? 0 : 1);
    return {{}, in, path.substr(std::min(start, path.size()))};
}

}  // namespace

void remove_temporaries() noexcept {
    for (TemporarySlot& slot : temporaries) {
        if (slot.armed.load()) {
            platform::remove_now(slot.path.data());
        }
    }
}

OutputFile::~OutputFile() {
    discard();
}

std::string OutputFile::open(const std::string& path, ShowName show) {
    discard();
    path_ = path;
    show_ = show;
    shown_.assign(1, '\'');  // appended piece by piece: g++ 12 warns wrongly of "'" + a string
    shown_ += show(path);
    shown_ += '\'';
    failed_ = false;
    failure_.clear();
    buffer_.clear();
    buffer_.reserve(block_size);
    standard_ = path == "-";
    if (standard_) {
        fd_ = 1;
        shown_ = "standard output";
        return "";
    }
    platform::Kind kind = platform::Kind::absent;
    if (const int fault = platform::kind_of(path.c_str(), kind); fault != 0) {
        return "cannot write " + shown_ + ": " + reason(fault);
    }
    if (kind == platform::Kind::folder) {
        return "cannot write " + shown_ + ": " + reason(EISDIR);
    }
    if (kind == platform::Kind::stream) {
        const int fault = platform::open_stream(path.c_str(), fd_);
        return fault == 0 ? "" : "cannot write " + shown_ + ": " + reason(fault);
    }
    const std::string folder = platform::folder_of(path);
    const int fault = platform::create_temporary(folder, path.c_str(), temporary_, fd_);
    if (fault != 0) {
        fd_ = -1;
        // A folder that is not there is the fault of the name; any other failure is the
        // temporary's, in a folder where the file itself might well be writable.
        if (fault == ENOENT || fault == ENOTDIR) {
            return "cannot write " + shown_ + ": " + reason(fault);
        }
        return "cannot create a temporary file for " + shown_ + " in the folder '" +
               show(folder.empty() ? "." : folder) + "': " + reason(fault);
    }
    slot_ = keep(temporary_);
    if (slot_ < 0) {
        discard();
        return "cannot create a temporary file for " + shown_ + ": " + reason(ENAMETOOLONG);
    }
    return "";
}

std::string OutputFile::flush() {
    if (!failed_ && !buffer_.empty()) {
        put(buffer_);
        buffer_.clear();
    }
    return failure_;
}

void OutputFile::put(std::string_view text) {
    if (const int fault = write_all(fd_, text.data(), text.size()); fault != 0) {
        failed_ = true;
        failure_ = "cannot write " + shown_ + ": " + reason(fault);
    }
}

std::string OutputFile::write(std::string_view text) {
    if (failed_ || fd_ < 0) {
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

std::string OutputFile::finish() {
    if (fd_ < 0) {
        return "";
    }
    std::string wrong = flush();
    if (!wrong.empty()) {
        discard();
        return wrong;
    }
    if (standard_) {
        fd_ = -1;
        return "";
    }
    const bool temporary = !temporary_.empty();
    int fault = temporary ? platform::sync(fd_) : 0;
    const int closed = platform::close_fd(fd_);
    fd_ = -1;
    fault = fault != 0 ? fault : closed;
    if (fault != 0) {
        discard();
        return "cannot write " + shown_ + ": " + reason(fault);
    }
    if (temporary) {
        fault = platform::replace(temporary_.c_str(), path_.c_str());
        if (fault != 0) {
            wrong = "cannot rename the temporary file '" + show_(temporary_) + "' over " + shown_ +
                    ": " + reason(fault);
            discard();
            return wrong;
        }
        forget(slot_);
        slot_ = -1;
        temporary_.clear();
    }
    return "";
}

void OutputFile::discard() {
    if (fd_ >= 0 && !standard_) {
        static_cast<void>(platform::close_fd(fd_));
    }
    fd_ = -1;
    failed_ = true;
    buffer_.clear();
    if (!temporary_.empty()) {
        platform::remove_now(temporary_.c_str());
        temporary_.clear();
    }
    forget(slot_);
    slot_ = -1;
}

std::string same_file(const std::vector<NamedOutput>& outputs, bool standard_output_taken,
                      ShowName show) {
    const Reached standard = reached("-");
    for (std::size_t k = 0; k < outputs.size(); ++k) {
        const Reached one = reached(outputs[k].path);
        const std::string named =
            std::string(outputs[k].option) + " '" + show(outputs[k].path) + "'";
        const bool standard_named = outputs[k].path == "-";
        if (standard_output_taken && (standard_named || (standard.file.known && one == standard))) {
            return named + " and standard output are the same file";
        }
        for (std::size_t other = 0; other < k; ++other) {
            const bool both_standard = standard_named && outputs[other].path == "-";
            if (both_standard || one.file.known || one.folder.known) {
                if (both_standard || reached(outputs[other].path) == one) {
                    return std::string(outputs[other].option) + " '" + show(outputs[other].path) +
                           "' and " + named + " are the same file";
                }
            }
        }
    }
    return "";
}

StopSignals::StopSignals(void (*handler)(int)) {
    platform::catch_stops(handler);
}

StopSignals::~StopSignals() {
    platform::restore_stops();
}

int close_standard_output() {
    FLUSH();
    if (OUTPUTFAILURE() == EPIPE) {
        return reader_gone_status;
    }
    return CLOSECONSOLE();
}

}  // namespace sortlab

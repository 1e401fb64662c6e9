// The test process's own scratch folder: made in the system's temporary folder on first use, of a
// name nobody can guess, by this process alone, and removed with all it holds as the process ends.
#ifdef _WIN32
#define _CRT_RAND_S  // NOLINT(bugprone-reserved-identifier): the runtime's switch for rand_s
#endif

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#ifdef __EMSCRIPTEN__
#include <sys/random.h>  // getentropy
#endif

#include "support.h"

namespace testing_support {
namespace {

namespace fs = std::filesystem;

#if defined(_WIN32) || defined(__EMSCRIPTEN__)
// A number from the system's own source of randomness: rand_s on Windows, which has no mkdtemp;
// in WebAssembly the host's crypto through getentropy, since the C library's mkdtemp there draws
// its names from the clock's milliseconds, the same for every process started in the same one.
unsigned int random_number() {
    unsigned int number = 0;
#ifdef _WIN32
    if (rand_s(&number) != 0) {
        throw fs::filesystem_error("no random number for a scratch folder",
                                   std::error_code(EIO, std::generic_category()));
    }
#else
    if (getentropy(&number, sizeof number) != 0) {
        throw fs::filesystem_error("no random number for a scratch folder",
                                   std::error_code(errno, std::generic_category()));
    }
#endif
    return number;
}

// A folder of twelve random letters and digits in START, made here; a name that is already taken
// is someone else's, and another is drawn.
fs::path made_folder(const fs::path& start) {
    static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = "sortlab-tests-";
        for (int k = 0; k < 12; ++k) {
            name += digits[random_number() % (sizeof digits - 1)];
        }
        std::error_code fault;
        if (fs::create_directory(start / name, fault)) {
            return start / name;
        }
        if (fault) {
            throw fs::filesystem_error("cannot make a scratch folder", start / name, fault);
        }
    }
    throw fs::filesystem_error("no free name for a scratch folder", start,
                               std::error_code(EEXIST, std::generic_category()));
}
#else
fs::path made_folder(const fs::path& start) {
    std::string name = (start / "sortlab-tests-XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr) {
        throw fs::filesystem_error("cannot make a scratch folder", name,
                                   std::error_code(errno, std::generic_category()));
    }
    return name;
}
#endif

// The folder, made when first asked for; it goes at the end of the process, with whatever a test
// left in it, folders it made unwritable too. A child of a test that ends by _exit leaves it be.
class ScratchFolder {
  public:
    ScratchFolder() : path_(made_folder(fs::temp_directory_path())) {}
    ~ScratchFolder() {
        std::error_code fault;
        fs::remove_all(path_, fault);
        if (!fault) {
            return;
        }
        for (auto entry = fs::recursive_directory_iterator(path_, fault);
             !fault && entry != fs::recursive_directory_iterator(); entry.increment(fault)) {
            if (entry->is_directory(fault) && !entry->is_symlink(fault)) {
                fs::permissions(entry->path(), fs::perms::owner_all, fs::perm_options::add, fault);
            }
        }
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, fault);
        fs::remove_all(path_, fault);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

}  // namespace

std::filesystem::path own_temp_path(const std::string& what) {
    static const ScratchFolder folder;
    return folder.path() / what;
}

}  // namespace testing_support

// The folders of the output files' tests on POSIX systems: a folder of a test's own, the files,
// devices, FIFOs and links made in it, and a picture of all it holds, to be compared byte for byte
// before and after a run.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "support.h"

namespace testing_support {

// A folder of the test's own, empty at the start and gone at the end; ANOTHER names a second one.
struct Folder {
    std::filesystem::path path;
    explicit Folder(const std::string& another = "") {
        const auto* const test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("out-") + test->name() + another;
        std::replace(name.begin(), name.end(), '/', '-');
        path = own_temp_path(name);
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    std::string at(const std::string& name) const { return (path / name).string(); }
    // The names in the folder, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> all;
        std::transform(std::filesystem::directory_iterator(path),
                       std::filesystem::directory_iterator(), std::back_inserter(all),
                       [](const std::filesystem::directory_entry& entry) {
                           return entry.path().filename().string();
                       });
        std::sort(all.begin(), all.end());
        return all;
    }
};

inline std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_file(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

inline mode_t mode_of(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? status.st_mode : 0;
}

inline mode_t link_mode_of(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 ? status.st_mode : 0;
}

// Makes a device of the kernel's numbers MAJOR:MINOR at PATH; the reason it cannot, or empty.
inline std::string make_device(const std::string& path, unsigned major_number,
                               unsigned minor_number) {
    if (geteuid() != 0) {
        return "making a device needs root";
    }
    if (mknod(path.c_str(), S_IFCHR | 0666, makedev(major_number, minor_number)) != 0) {
        return std::string("mknod: ") + std::strerror(errno);
    }
    // A temporary folder on a file system mounted without devices holds the node, unusable.
    const int fd = open(path.c_str(), O_WRONLY);
    if (fd < 0) {
        std::string why = std::string("the device made cannot be opened: ") + std::strerror(errno);
        unlink(path.c_str());
        return why;
    }
    close(fd);
    return "";
}

// Everything under the folder, each name with what it is: a file with its bytes and mode, a link
// with the name it holds, a folder, a FIFO or a device with its numbers. Two pictures are equal
// when nothing has been made, removed, replaced or written.
inline std::map<std::string, std::string> picture(const Folder& folder) {
    std::map<std::string, std::string> all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path)) {
        // Lexically: a link is named as itself, not as the file it leads to.
        const std::string name = entry.path().lexically_relative(folder.path).string();
        const mode_t mode = link_mode_of(entry.path().string());
        std::string& what = all[name];
        if (S_ISLNK(mode)) {
            what = "link to " + std::filesystem::read_symlink(entry.path()).string();
        } else if (S_ISREG(mode)) {
            what = "file of mode " + std::to_string(mode & 07777) + ": " +
                   read_file(entry.path().string());
        } else if (S_ISDIR(mode)) {
            what = "folder";
        } else if (S_ISFIFO(mode)) {
            what = "FIFO";
        } else {
            struct stat status {};
            lstat(entry.path().string().c_str(), &status);
            what = "device " + std::to_string(major(status.st_rdev)) + ":" +
                   std::to_string(minor(status.st_rdev));
        }
    }
    return all;
}

// The names in PICTURE of temporaries: none may be left.
inline std::vector<std::string> temporaries_in(const std::map<std::string, std::string>& picture) {
    std::vector<std::string> found;
    for (const auto& [name, what] : picture) {
        if (std::filesystem::path(name).filename().string().starts_with(".sortlab-")) {
            found.push_back(name);
        }
    }
    return found;
}

}  // namespace testing_support

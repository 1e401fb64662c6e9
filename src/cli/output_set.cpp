// A run's files as one transaction: told apart by device and number before any work, and put in
// place only once every one is whole.
#include "cli/output_set.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

namespace sortlab {
namespace {

// How an output is named in a message: its option and its path.
std::string named(std::string_view option, const std::string& path, ShowName show) {
    return std::string(option) + " '" + show(path) + "'";
}

constexpr const char* stopped = "stopped";  // the message of a stop, which the caller tells

}  // namespace

OutputFile& OutputSet::add(std::string_view option, const std::string& path) {
    return outputs_.emplace_back(option, path).file;
}

std::string OutputSet::open(bool standard_output_taken, ShowName show, int& status) {
    // Every output looked at, the first that cannot be written kept: two outputs that are one
    // file are the command line's fault, told first.
    show_ = show;
    std::string cannot;
    for (Named& each : outputs_) {
        const std::string wrong = each.file.open(each.path, show);
        if (cannot.empty()) {
            cannot = wrong;
        }
    }
    FileIdentity standard;
    standard.file = file_platform::identity_of(1);
    std::map<FileIdentity, const Named*> seen;
    const Named* standard_named = nullptr;  // the first output named "-"
    for (const Named& each : outputs_) {
        const bool dash = each.path == "-";
        const FileIdentity& identity = each.file.identity();
        if (standard_output_taken && (dash || (standard.file.known && identity == standard))) {
            status = 2;
            return named(each.option, each.path, show) + " and standard output are the same file";
        }
        const Named* before = dash ? standard_named : nullptr;
        if (dash && before == nullptr) {
            standard_named = &each;
        } else if (!dash && identity.known()) {
            const auto [at, fresh] = seen.emplace(identity, &each);
            before = fresh ? nullptr : at->second;
        }
        if (before != nullptr) {
            status = 2;
            return named(before->option, before->path, show) + " and " +
                   named(each.option, each.path, show) + " are the same file";
        }
    }
    status = cannot.empty() ? 0 : 1;
    return cannot;
}

std::string OutputSet::finish() {
    const std::atomic<int>& stop = StopSignals::flag();
    std::string wrong;
    for (Named& each : outputs_) {
        if (wrong.empty() && stop.load() == 0) {
            wrong = each.file.seal();
        }
    }
    for (Named& each : outputs_) {
        if (wrong.empty() && stop.load() == 0 && each.file.is_stream()) {
            wrong = each.file.deliver();
        }
    }
    if (wrong.empty() && stop.load() == 0) {
        wrong = rename_all();
    }
    if (wrong.empty() && stop.load() != 0) {
        wrong = stopped;
    }
    if (!wrong.empty()) {
        discard();
    }
    return wrong;
}

std::string OutputSet::rename_all() {
    if (!begin_renames()) {
        return stopped;
    }
    std::string wrong;
    std::vector<std::pair<std::string, const Named*>> folders;  // each folder once, with a file
    for (Named& each : outputs_) {
        std::string folder;
        if (wrong.empty() && !each.file.is_stream()) {
            wrong = each.file.put_in_place(folder);
            if (wrong.empty() &&
                std::none_of(folders.begin(), folders.end(),
                             [&folder](const auto& one) { return one.first == folder; })) {
                folders.emplace_back(folder, &each);
            }
        }
    }
    end_renames();
    // The new names kept on the device too, so that a crash cannot lose them.
    for (const auto& [folder, file] : folders) {
        if (const int fault = file_platform::sync_folder(folder); fault != 0 && wrong.empty()) {
            wrong = "cannot sync the folder '";
            wrong += show_(folder.empty() ? "." : folder);
            wrong += "' of ";
            wrong += named(file->option, file->path, show_);
            wrong += ": ";
            wrong += std::strerror(fault);
        }
    }
    return wrong;
}

void OutputSet::discard() {
    for (Named& each : outputs_) {
        each.file.discard();
    }
}

}  // namespace sortlab

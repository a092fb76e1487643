/*
 * Gathers the panel files for a check, using one Searcher per call. A named file is kept when its
 * name ends in .tvp. A named folder is searched depth first, with a stack of OpenFolder records in
 * place of recursion. Files and folders are told apart by device and inode from stat; a file that
 * stat cannot reach falls back to its path text. Everything left out goes into the skipped list as
 * a Problem.
 */
#include "panel_search.h"

#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <utility>

#include "error.h"

namespace prtview {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPanelExtension = ".tvp";

// What a path leads to, whatever way it was reached.
using FileIdentity = std::pair<dev_t, ino_t>;

// stat follows symbolic links, so two links to one file give the same identity; on failure,
// identity is left untouched.
bool IdentityOf(const std::string& path, FileIdentity& identity) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return false;
  identity = {status.st_dev, status.st_ino};
  return true;
}

// Builds a Problem that carries only a severity, a path and a reason; the two remaining fields
// stay zero and empty.
Problem Skipped(prtwin::DiagnosticSeverity severity, const std::string& path, const std::string& why) {
  return Problem{severity, path, 0, std::string(), why};
}

// One folder on the search stack. Its entries are read and sorted up front, and next is the index
// of the first entry not yet visited.
struct OpenFolder {
  std::string path;
  FileIdentity identity;
  std::vector<fs::directory_entry> entries;  // by name
  size_t next = 0;
};

class Searcher {
 public:
  PanelSearch Run(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) AddArgument(path);
    return std::move(mResult);
  }

 private:
  // fs::status follows links, so a link to a folder is searched as a folder. A failure goes into
  // the error_code and leads on to the existence test.
  void AddArgument(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (fs::is_directory(status)) return SearchFolder(path);
    // A link that leads nowhere is still a file the user named: loading it
    // says why it cannot be read.
    if (!fs::exists(status) && !fs::is_symlink(fs::symlink_status(path, error)))
      throw Error(path + ": no such file or folder");
    // A named file must end in .tvp as well; any other name is skipped with a warning instead of
    // being loaded.
    if (!HasPanelExtension(fs::path(path).filename().string()))
      return mResult.skipped.push_back(Skipped(prtwin::DiagnosticSeverity::Warning, path,
                                               "not a panel file (its name does not end in .tvp); skipped"));
    AddPanel(path);
  }

  void AddPanel(const std::string& path) {
    FileIdentity identity;
    // A file seen before is dropped without a message, matched by identity or, when stat fails, by
    // its path text; "a.tvp ./a.tvp" yields one panel.
    const bool known = IdentityOf(path, identity) ? !mFiles.insert(identity).second : !mNames.insert(path).second;
    if (!known) mResult.panels.push_back(path);
  }

  // Depth first, without recursion: a deep tree cannot exhaust the stack.
  void SearchFolder(const std::string& root) {
    // open holds the current path from the root down, and its back element is the folder being
    // read. The folder reference below only lasts until Enter pushes, which is why each turn takes
    // open.back() afresh.
    std::vector<OpenFolder> open;
    Enter(root, open);
    while (!open.empty()) {
      OpenFolder& folder = open.back();
      if (folder.next == folder.entries.size()) {
        open.pop_back();
        continue;
      }
      const fs::directory_entry entry = folder.entries[folder.next++];
      std::error_code error;
      const std::string path = entry.path().string();
      // is_directory follows links. A failing test counts as not a folder, so the entry is judged
      // by its name alone, and names without .tvp are passed over quietly.
      if (entry.is_directory(error)) {
        Enter(path, open);
      } else if (HasPanelExtension(entry.path().filename().string())) {
        AddPanel(path);
      }
    }
  }

  void Enter(const std::string& path, std::vector<OpenFolder>& open) {
    FileIdentity identity;
    if (!IdentityOf(path, identity)) return Unreadable(path, "it cannot be reached");
    // A folder already on the open path means a link cycle: a link "a/loop" pointing back to "a"
    // is reported here instead of entered.
    const auto onPath = std::find_if(open.begin(), open.end(), [&](const OpenFolder& f) { return f.identity == identity; });
    if (onPath != open.end())
      return mResult.skipped.push_back(Skipped(prtwin::DiagnosticSeverity::Warning, path,
                                               "symbolic link back to the folder \"" + onPath->path +
                                                   "\" that holds it; not followed"));
    // A folder reached again through a link outside the current path is not searched twice, and no
    // message is given.
    if (!mFolders.insert(identity).second) return;  // searched already, through another link
    OpenFolder folder{path, identity, {}, 0};
    std::error_code error;
    // Reading stops at the first error; the entries read so far are dropped and the folder is
    // reported as unreadable.
    for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error))
      folder.entries.push_back(*it);
    if (error) return Unreadable(path, error.message());
    // Sorts by the raw bytes of each file name, so the order does not depend on the directory's
    // own order; "Z.tvp" comes before "a.tvp".
    std::sort(folder.entries.begin(), folder.entries.end(),
              [](const fs::directory_entry& a, const fs::directory_entry& b) {
                return a.path().filename().native() < b.path().filename().native();
              });
    open.push_back(std::move(folder));
  }

  // The panels inside are unknown: that fails the check.
  void Unreadable(const std::string& path, const std::string& why) {
    mResult.skipped.push_back(
        Skipped(prtwin::DiagnosticSeverity::Error, path, "cannot read the folder (" + why + "); skipped"));
  }

  PanelSearch mResult;
  std::set<FileIdentity> mFiles;
  std::set<std::string> mNames;  // files that cannot be reached, by name
  std::set<FileIdentity> mFolders;
};

}  // namespace

bool HasPanelExtension(std::string_view fileName) {
  return fileName.size() > kPanelExtension.size() &&
         strncasecmp(fileName.data() + fileName.size() - kPanelExtension.size(), kPanelExtension.data(),
                     kPanelExtension.size()) == 0;
}

PanelSearch FindPanelFiles(const std::vector<std::string>& paths) { return Searcher().Run(paths); }

}  // namespace prtview

/*
 * Checks GetOpenFileNameA and GetSaveFileNameA without any window: either no responder is
 * installed, or a ScriptedUiResponder, active for a test's scope, answers from its queues and
 * records each request. SetUp fills one OPENFILENAMEA with a start name, a two-entry filter, a
 * title, a folder and a default extension, and creates a temporary folder with one existing file.
 * The tests check the path, title and offsets written back, a buffer that is too small, malformed
 * structures, a missing file asked for again, and the overwrite prompt.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/ui/file_dialog.h"
#include "platform/ui/scripted_ui_responder.h"
#include "prtwin/message_box.h"
#include "prtwin/ui_responder.h"

namespace {

namespace fs = std::filesystem;

class UiFileDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "prt-dlg-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    mDir = pattern;
    mExisting = mDir + "/existing.tvp";
    std::ofstream(mExisting) << "panel";
    // mFile is both the start name passed in and the buffer that receives the chosen path.
    std::strcpy(mFile, "start.tvp");
    mOfn.lStructSize = sizeof mOfn;
    mOfn.hwndOwner = reinterpret_cast<HWND>(0x77);
    // The first filter lists two patterns separated by ';'.
    mOfn.lpstrFilter = "Panels (*.tvp)\0*.tvp;*.tvq\0All files\0*.*\0";
    mOfn.nFilterIndex = 1;
    mOfn.lpstrFile = mFile;
    mOfn.nMaxFile = sizeof mFile;
    mOfn.lpstrFileTitle = mTitle;
    mOfn.nMaxFileTitle = sizeof mTitle;
    mOfn.lpstrInitialDir = "C:\\Panels";
    mOfn.lpstrTitle = "Open panel";
    mOfn.lpstrDefExt = "tvp";
    mOfn.Flags = OFN_HIDEREADONLY;
  }

  void TearDown() override { fs::remove_all(mDir); }

  std::string mDir;
  std::string mExisting;
  char mFile[256] = {};
  char mTitle[64] = {};
  OPENFILENAMEA mOfn{};
};

TEST_F(UiFileDialogTest, DefaultResponderCancels) {
  // With no scripted responder, both calls cancel. Extended error 0 marks a cancel, not a failure,
  // and mFile stays unchanged.
  EXPECT_FALSE(GetOpenFileNameA(&mOfn));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_STREQ(mFile, "start.tvp");
  EXPECT_FALSE(GetSaveFileNameA(&mOfn));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
}

TEST_F(UiFileDialogTest, ScriptedAnswerIsWrittenBack) {
  prtwin::ScriptedUiResponder responder;
  prtwin::ScopedUiResponder scope(responder);
  // The answer has no extension, so "tvp" is appended. nFileOffset 13 is the length of
  // "/data/panels/", and nFileExtension 18 is the index just after the dot in
  // "/data/panels/main.".
  responder.QueueFileDialogAnswer("/data/panels/main");

  ASSERT_TRUE(GetOpenFileNameA(&mOfn));
  EXPECT_STREQ(mFile, "/data/panels/main.tvp");
  EXPECT_STREQ(mTitle, "main.tvp");
  EXPECT_EQ(mOfn.nFileOffset, 13);
  EXPECT_EQ(mOfn.nFileExtension, 18);
  EXPECT_EQ(CommDlgExtendedError(), 0u);

  const std::vector<prtwin::FileDialogRequest> seen = responder.FileDialogRequests();
  ASSERT_EQ(seen.size(), 1u);
  const prtwin::FileDialogRequest& request = seen[0];
  EXPECT_EQ(request.kind, prtwin::FileDialogRequest::Kind::Open);
  EXPECT_EQ(request.owner, reinterpret_cast<HWND>(0x77));
  EXPECT_EQ(request.title, "Open panel");
  ASSERT_EQ(request.filters.size(), 2u);
  EXPECT_EQ(request.filters[0].description, "Panels (*.tvp)");
  EXPECT_EQ(request.filters[0].patterns, "*.tvp;*.tvq");
  EXPECT_EQ(request.filters[1].patterns, "*.*");
  EXPECT_EQ(request.filterIndex, 1u);
  EXPECT_EQ(request.initialDirectory, "C:\\Panels");
  EXPECT_EQ(request.initialFile, "start.tvp");
  EXPECT_EQ(request.defaultExtension, "tvp");
  EXPECT_EQ(request.flags, OFN_HIDEREADONLY);
}

TEST_F(UiFileDialogTest, PathThatDoesNotFitFails) {
  prtwin::ScriptedUiResponder responder;
  prtwin::ScopedUiResponder scope(responder);
  responder.QueueFileDialogAnswer("/a/long/path.txt");
  // "/a/long/path.txt" has 16 characters and needs 17 bytes with its zero, which does not fit in
  // 8. The first two bytes of the buffer then hold the needed size as a WORD.
  char small[8] = "keep";
  mOfn.lpstrFile = small;
  mOfn.nMaxFile = sizeof small;
  EXPECT_FALSE(GetSaveFileNameA(&mOfn));
  EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
  WORD needed;
  // memcpy reads the WORD without assuming the char buffer is aligned.
  std::memcpy(&needed, small, sizeof needed);
  EXPECT_EQ(needed, 17);
}

TEST_F(UiFileDialogTest, MalformedRequestsFail) {
  // A size of 12 and a null pointer both fail with CDERR_STRUCTSIZE. The older 400A size is
  // accepted, but a null file buffer then fails with CDERR_INITIALIZATION.
  mOfn.lStructSize = 12;
  EXPECT_FALSE(GetOpenFileNameA(&mOfn));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
  EXPECT_FALSE(GetOpenFileNameA(nullptr));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
  mOfn.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
  mOfn.lpstrFile = nullptr;
  EXPECT_FALSE(GetOpenFileNameA(&mOfn));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_INITIALIZATION);
}

TEST_F(UiFileDialogTest, MissingFileIsRefusedAndAskedAgain) {
  prtwin::ScriptedUiResponder responder;
  prtwin::ScopedUiResponder scope(responder);
  const std::string missing = mDir + "/missing.tvp";
  responder.QueueFileDialogAnswer(missing);
  responder.QueueFileDialogAnswer(mExisting);
  // The missing path is answered first. It must raise an exclamation box whose text starts with
  // the path, and then a second dialog that offers that path as its start name.
  mOfn.Flags |= OFN_FILEMUSTEXIST;

  ASSERT_TRUE(GetOpenFileNameA(&mOfn));
  EXPECT_EQ(std::string(mFile), mExisting);
  const std::vector<prtwin::MessageBoxRequest> boxes = responder.MessageBoxRequests();
  ASSERT_EQ(boxes.size(), 1u);
  // rfind from position 0 matches only at the start, so this is a prefix test.
  EXPECT_EQ(boxes[0].text.rfind(missing, 0), 0u) << boxes[0].text;
  EXPECT_EQ(boxes[0].style, MB_OK | MB_ICONEXCLAMATION);
  const std::vector<prtwin::FileDialogRequest> dialogs = responder.FileDialogRequests();
  ASSERT_EQ(dialogs.size(), 2u);
  EXPECT_EQ(dialogs[1].initialFile, missing);
}

TEST_F(UiFileDialogTest, OverwritePromptDecides) {
  struct Case {
    int promptAnswer;
    BOOL chosen;
  };
  // Each pass gets a fresh responder and resets Flags, so the two answers never share queued
  // state. The prompt's caption is the dialog's title.
  for (const Case c : {Case{IDYES, TRUE}, Case{IDNO, FALSE}}) {
    prtwin::ScriptedUiResponder responder;
    prtwin::ScopedUiResponder scope(responder);
    responder.QueueFileDialogAnswer(mExisting);
    responder.QueueMessageBoxAnswer(c.promptAnswer);
    mOfn.Flags = OFN_OVERWRITEPROMPT;
    // After "No" the dialog asks again and the empty queue cancels it.
    EXPECT_EQ(GetSaveFileNameA(&mOfn), c.chosen) << c.promptAnswer;
    EXPECT_EQ(responder.FileDialogRequests().size(), c.chosen ? 1u : 2u);
    const std::vector<prtwin::MessageBoxRequest> boxes = responder.MessageBoxRequests();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].style, MB_YESNO | MB_ICONEXCLAMATION);
    EXPECT_EQ(boxes[0].caption, "Open panel");
  }
}

}  // namespace

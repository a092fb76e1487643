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
    dir_ = pattern;
    existing_ = dir_ + "/existing.tvp";
    std::ofstream(existing_) << "panel";
    std::strcpy(file_, "start.tvp");
    ofn_.lStructSize = sizeof ofn_;
    ofn_.hwndOwner = reinterpret_cast<HWND>(0x77);
    ofn_.lpstrFilter = "Panels (*.tvp)\0*.tvp;*.tvq\0All files\0*.*\0";
    ofn_.nFilterIndex = 1;
    ofn_.lpstrFile = file_;
    ofn_.nMaxFile = sizeof file_;
    ofn_.lpstrFileTitle = title_;
    ofn_.nMaxFileTitle = sizeof title_;
    ofn_.lpstrInitialDir = "C:\\Panels";
    ofn_.lpstrTitle = "Open panel";
    ofn_.lpstrDefExt = "tvp";
    ofn_.Flags = OFN_HIDEREADONLY;
  }

  void TearDown() override { fs::remove_all(dir_); }

  std::string dir_;
  std::string existing_;
  char file_[256] = {};
  char title_[64] = {};
  OPENFILENAMEA ofn_{};
};

TEST_F(UiFileDialogTest, DefaultResponderCancels) {
  EXPECT_FALSE(GetOpenFileNameA(&ofn_));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_STREQ(file_, "start.tvp");
  EXPECT_FALSE(GetSaveFileNameA(&ofn_));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
}

TEST_F(UiFileDialogTest, ScriptedAnswerIsWrittenBack) {
  prtwin::ScriptedUiResponder responder;
  prtwin::ScopedUiResponder scope(responder);
  responder.QueueFileDialogAnswer("/data/panels/main");

  ASSERT_TRUE(GetOpenFileNameA(&ofn_));
  EXPECT_STREQ(file_, "/data/panels/main.tvp");
  EXPECT_STREQ(title_, "main.tvp");
  EXPECT_EQ(ofn_.nFileOffset, 13);
  EXPECT_EQ(ofn_.nFileExtension, 18);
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
  char small[8] = "keep";
  ofn_.lpstrFile = small;
  ofn_.nMaxFile = sizeof small;
  EXPECT_FALSE(GetSaveFileNameA(&ofn_));
  EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
  WORD needed;
  std::memcpy(&needed, small, sizeof needed);
  EXPECT_EQ(needed, 17);
}

TEST_F(UiFileDialogTest, MalformedRequestsFail) {
  ofn_.lStructSize = 12;
  EXPECT_FALSE(GetOpenFileNameA(&ofn_));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
  EXPECT_FALSE(GetOpenFileNameA(nullptr));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
  ofn_.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
  ofn_.lpstrFile = nullptr;
  EXPECT_FALSE(GetOpenFileNameA(&ofn_));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_INITIALIZATION);
}

TEST_F(UiFileDialogTest, MissingFileIsRefusedAndAskedAgain) {
  prtwin::ScriptedUiResponder responder;
  prtwin::ScopedUiResponder scope(responder);
  const std::string missing = dir_ + "/missing.tvp";
  responder.QueueFileDialogAnswer(missing);
  responder.QueueFileDialogAnswer(existing_);
  ofn_.Flags |= OFN_FILEMUSTEXIST;

  ASSERT_TRUE(GetOpenFileNameA(&ofn_));
  EXPECT_EQ(std::string(file_), existing_);
  const std::vector<prtwin::MessageBoxRequest> boxes = responder.MessageBoxRequests();
  ASSERT_EQ(boxes.size(), 1u);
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
  for (const Case c : {Case{IDYES, TRUE}, Case{IDNO, FALSE}}) {
    prtwin::ScriptedUiResponder responder;
    prtwin::ScopedUiResponder scope(responder);
    responder.QueueFileDialogAnswer(existing_);
    responder.QueueMessageBoxAnswer(c.promptAnswer);
    ofn_.Flags = OFN_OVERWRITEPROMPT;
    // After "No" the dialog asks again and the empty queue cancels it.
    EXPECT_EQ(GetSaveFileNameA(&ofn_), c.chosen) << c.promptAnswer;
    EXPECT_EQ(responder.FileDialogRequests().size(), c.chosen ? 1u : 2u);
    const std::vector<prtwin::MessageBoxRequest> boxes = responder.MessageBoxRequests();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].style, MB_YESNO | MB_ICONEXCLAMATION);
    EXPECT_EQ(boxes[0].caption, "Open panel");
  }
}

}  // namespace

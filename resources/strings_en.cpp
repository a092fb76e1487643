// English texts (prtap01.so). Where a caller joins texts, the comment shows
// the joined message; blanks and line breaks at the ends belong to the join.
#include "dialog_layouts.h"
#include "resource_table.h"

namespace {

constexpr prtres::StringResource kStrings[] = {
    // Reading a panel file: 11313 " <" file "> " 11314 / 11344, or
    // 11313 " <" file "> " 11315 "\n" 11316 / 11318 line ".", captioned 11315 or 11317.
    {11313, "Panel file"},
    {11314, "cannot be opened. Check that the file exists and that you may read it."},
    {11315, "Read error"},
    {11316, "The header line (the first line of the file) is incomplete or does not fit the file's version."},
    {11317, "Error in panel file"},
    {11318, "Unknown or invalid element in line "},
    // Element hint: reference ": " 11340.
    {11340, "unknown symbol"},
    // Colour warning: 11342 "\n\n" 11343.
    {11342, "The display shows 256 colors or fewer, so some bitmaps of this panel cannot be shown in their true "
            "colors."},
    {11343, "Set the display to High Color or True Color to see the bitmaps correctly. This warning can be switched "
            "off with the setting TooFewColorsMsgBox=0 in section [Vpanel]."},
    {11344, "was written by a newer version of the panel editor and cannot be read by this version."},
    // Missing help document: 11345 path 11346, answered Yes, No or Cancel.
    {11345, "The help document\n"},
    {11346, "\ncannot be found.\n\nChoose Yes to leave it, or No to look for the document yourself."},
    {11347, "Choose the help document"},
    // The document viewer cannot be started: the user chooses the program
    // (11348), and one that fails as well is named after 11349.
    {11348, "Choose the program that opens help documents"},
    {11349, "This program cannot be started: "},
    // Marker of a hex editor whose content the host has not received yet.
    {19986, "modified - not sent yet"},
    // ActiveX report: 21510 name "\n", then per problem "\n- " and its text.
    {21500, "Its description was found only by searching all description files (*.ini) of the directory; the file "
            "named after the control is missing or describes other controls."},
    {21501, "None of the description files (*.ini) of the directory describes this control."},
    {21502, "The control library cannot be used: it does not load, or it offers no class factory for the control."},
    {21503, "The control library named in the description does not exist."},
    {21504, "The get-property function of the description is invalid or does not match the control."},
    {21505, "The set-property function of the description is invalid or does not match the control."},
    {21506, "The change event of the description is invalid or does not match the control."},
    {21507, "The control window could not be created."},
    {21508, "The control is not registered, or it offers no automation interface (dispatch interface and type "
            "information)."},
    {21509, "An ActiveX control description file has a newer format than this version supports (format version 3). "
            "The rest of the file is not read."},
    {21510, "Problems with the ActiveX control "},
};
static_assert(prtres::IsStrictlyAscending(kStrings));

constexpr auto kFileAcceptItems = prtres::FileAcceptItems(
    {"File:", "Number the file after each save",
     "Browse...", "OK", "Cancel"});
constexpr auto kFailureItems = prtres::FailureItems({"Copy to Clipboard", "OK"});
constexpr prtwin::DialogTemplate kDialogs[] = {
    prtres::MakeDialog(prtres::kFileAcceptDialog, "Panel Recorder File", prtres::kFileAcceptWidth,
                       prtres::kFileAcceptHeight, kFileAcceptItems),
    prtres::MakeDialog(prtres::kFailureDialog, "Tolvane", prtres::kFailureWidth, prtres::kFailureHeight,
                       kFailureItems),
};

constexpr prtres::ResourceTable kTable = prtres::MakeTable(kStrings, kDialogs);

}  // namespace

const prtres::ResourceTable* PrtResourceTable() { return &kTable; }

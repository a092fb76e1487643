// German texts (prtap49.so), Windows-1252: umlauts are written as byte
// escapes, each closing its literal so no letter that follows is read as
// part of the escape. See strings_en.cpp for how callers join the texts.
#include "dialog_layouts.h"
#include "resource_table.h"

namespace {

// Each text keeps the id of its English counterpart in strings_en.cpp, so the joins shown there
// build the German messages from the same numbers. Blanks and line breaks at the ends of a text,
// as in 11318, 11345, 11346, 11349 and 21510, belong to those joins and must stay when a text is
// changed.
constexpr prtres::StringResource kStrings[] = {
    {11313, "Panel-Datei"},
    {11314, "kann nicht ge\xF6" "ffnet werden. Bitte pr\xFC" "fen Sie, ob die Datei existiert und ob Sie sie lesen "
            "d\xFC" "rfen."},
    {11315, "Lesefehler"},
    {11316, "Die Kopfzeile (die erste Zeile der Datei) ist unvollst\xE4" "ndig oder passt nicht zur Version der "
            "Datei."},
    {11317, "Fehler in der Panel-Datei"},
    {11318, "Unbekanntes oder ung\xFC" "ltiges Element in Zeile "},
    {11340, "unbekanntes Symbol"},
    {11342, "Die Anzeige stellt nur 256 oder weniger Farben dar; einige Bitmaps dieses Panels k\xF6" "nnen daher "
            "nicht in ihren echten Farben gezeigt werden."},
    {11343, "Stellen Sie die Anzeige auf High Color oder True Color um, damit die Bitmaps richtig erscheinen. Diese "
            "Warnung l\xE4" "sst sich mit der Einstellung TooFewColorsMsgBox=0 im Abschnitt [Vpanel] abschalten."},
    {11344, "wurde mit einer neueren Version des Panel-Editors erstellt und kann von dieser Version nicht gelesen "
            "werden."},
    {11345, "Das Hilfedokument\n"},
    {11346, "\nwurde nicht gefunden.\n\nW\xE4" "hlen Sie Ja, um es dabei zu belassen, oder Nein, um das Dokument "
            "selbst zu suchen."},
    {11347, "Hilfedokument ausw\xE4" "hlen"},
    {11348, "Programm zum \xD6" "ffnen von Hilfedokumenten ausw\xE4" "hlen"},
    {11349, "Dieses Programm kann nicht gestartet werden: "},
    {19986, "ge\xE4" "ndert - noch nicht gesendet"},
    {21500, "Die Beschreibung wurde erst beim Durchsuchen aller Beschreibungsdateien (*.ini) des Verzeichnisses "
            "gefunden; die nach dem Control benannte Datei fehlt oder beschreibt andere Controls."},
    {21501, "Keine Beschreibungsdatei (*.ini) des Verzeichnisses beschreibt dieses Control."},
    {21502, "Die Control-Bibliothek ist nicht verwendbar: Sie l\xE4" "sst sich nicht laden oder bietet keine "
            "Klassenfabrik f\xFC" "r das Control."},
    {21503, "Die in der Beschreibung genannte Control-Bibliothek existiert nicht."},
    {21504, "Die Get-Property-Funktion der Beschreibung ist ung\xFC" "ltig oder passt nicht zum Control."},
    {21505, "Die Set-Property-Funktion der Beschreibung ist ung\xFC" "ltig oder passt nicht zum Control."},
    {21506, "Das Change-Ereignis der Beschreibung ist ung\xFC" "ltig oder passt nicht zum Control."},
    {21507, "Das Fenster des Controls konnte nicht erzeugt werden."},
    {21508, "Das Control ist nicht registriert oder bietet keine Automatisierungsschnittstelle "
            "(Dispatch-Schnittstelle und Typinformation)."},
    {21509, "Eine Beschreibungsdatei f\xFC" "r ActiveX-Controls hat ein neueres Format, als diese Version "
            "unterst\xFC" "tzt (Formatversion 3). Der Rest der Datei wird nicht gelesen."},
    {21510, "Probleme mit dem ActiveX-Control "},
};
// The check runs while compiling, so an id out of order or given twice breaks the build. Placing
// 11318 before 11317 would be one such case. This keeps valid the search by halves that readers
// use on `strings`.
static_assert(prtres::IsStrictlyAscending(kStrings));

// The English library passes its matching texts to FileAcceptItems in the same order. Sizes come
// from the constants in dialog_layouts.h, so only the texts differ between the two languages.
constexpr auto kFileAcceptItems = prtres::FileAcceptItems(
    {"Datei:", "Datei nach jedem Speichern weiterz\xE4" "hlen",
     "Durchsuchen...", "OK", "Abbrechen"});
// The same two items as the English failure dialog, in the same order.
constexpr auto kFailureItems = prtres::FailureItems({"In die Zwischenablage kopieren", "OK"});
// The table allows dialogs in any order. Each template is identified by the dialog constant passed
// first to MakeDialog, not by its place in this array.
constexpr prtwin::DialogTemplate kDialogs[] = {
    prtres::MakeDialog(prtres::kFileAcceptDialog, "Datei des Panel-Recorders", prtres::kFileAcceptWidth,
                       prtres::kFileAcceptHeight, kFileAcceptItems),
    prtres::MakeDialog(prtres::kFailureDialog, "Tolvane", prtres::kFailureWidth, prtres::kFailureHeight,
                       kFailureItems),
};

// The two-array overload sets `layout` to kTableLayout (2), so readers may use the dialog fields.
// The counts come from the array sizes: 27 strings and 2 dialogs.
constexpr prtres::ResourceTable kTable = prtres::MakeTable(kStrings, kDialogs);

}  // namespace

// Returns the address of the one static table, so every call gives the same pointer, and it stays
// valid while the library is loaded.
const prtres::ResourceTable* PrtResourceTable() { return &kTable; }

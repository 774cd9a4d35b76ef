#pragma once

#include "IniFile.h"

// A stored value of the window-state file: its section, its key and the value
// used while the file holds none.
struct SettingKey
{
    const char16_t *section;
    const char16_t *key;
    const char16_t *fallback;
};

// Every value the program keeps in "Ralvex3.ini", in one table. Windows read
// and write their state only through these names.
namespace SettingKeys {
// Main window position and state.
inline constexpr SettingKey MainFlags{u"Main", u"Flags", u"0"};
inline constexpr SettingKey MainShowCmd{u"Main", u"ShowCmd", u"1"};
inline constexpr SettingKey MainPixelsPerInch{u"Main", u"PixelsPerInch", u"96"};
inline constexpr SettingKey MainMinMaxPos{u"Main", u"MinMaxPos", u"-1,-1,-1,-1"};
inline constexpr SettingKey MainNormPos{u"Main", u"NormPos", u""};
// Number of decimals of money texts.
inline constexpr SettingKey Decimals{u"Main", u"Panel8_Tag", u"2"};
inline constexpr SettingKey RightPanelWidth{u"Main", u"Panel1_Width", u"505"};
inline constexpr SettingKey ActivePage{u"Main", u"PageControl1_ActivePage", u"TabSheet1"};
inline constexpr SettingKey BoxFieldsHeight{u"Main", u"Panel9_Height", u""};
// Recently used order files, a list in a section of its own.
inline constexpr const char16_t *History = u"Main.History_Items";
// Folder text of the reference directories.
inline constexpr SettingKey ReferenceFolderText{u"SprPath", u"DE1_Text", u"Data"};
// The settings dialog.
inline constexpr SettingKey SettActivePage{u"Sett", u"PageControl1_ActivePage", u"TabSheet1"};
inline constexpr SettingKey SettConstName{u"Sett", u"ConstName", u""};
inline constexpr SettingKey SettConstKorobName{u"Sett", u"ConstKorobName", u""};
inline constexpr SettingKey SettPodst{u"Sett", u"Podst", u"False"};
// Additions to the printed output and the CSV cut list.
inline constexpr SettingKey CutSize{u"Sett", u"CutSize", u"False"};
inline constexpr SettingKey PieceNumbers{u"Sett", u"PieceNumbers", u"True"};
inline constexpr SettingKey PageFooter{u"Sett", u"PageFooter", u"True"};
// The label sheet, in millimetres.
inline constexpr SettingKey LabelColumns{u"Labels", u"Columns", u"3"};
inline constexpr SettingKey LabelRows{u"Labels", u"Rows", u"8"};
inline constexpr SettingKey LabelWidth{u"Labels", u"Width", u"70"};
inline constexpr SettingKey LabelHeight{u"Labels", u"Height", u"37"};
inline constexpr SettingKey LabelLeft{u"Labels", u"Left", u"0"};
inline constexpr SettingKey LabelTop{u"Labels", u"Top", u"0,5"};
// Cutting layouts: the sheet of a material the sheet directory does not
// name, the saw, the stages, the offcut worth keeping and the time allowed.
// Their defaults and limits are those of `CuttingLimits`.
inline constexpr SettingKey CuttingSheetLength{u"Cutting", u"SheetLength", u""};
inline constexpr SettingKey CuttingSheetWidth{u"Cutting", u"SheetWidth", u""};
inline constexpr SettingKey CuttingSheetTexture{u"Cutting", u"SheetTexture", u""};
inline constexpr SettingKey CuttingKerf{u"Cutting", u"Kerf", u""};
inline constexpr SettingKey CuttingTrim{u"Cutting", u"Trim", u""};
inline constexpr SettingKey CuttingStages{u"Cutting", u"Stages", u""};
inline constexpr SettingKey CuttingOffcutLength{u"Cutting", u"OffcutLength", u""};
inline constexpr SettingKey CuttingOffcutWidth{u"Cutting", u"OffcutWidth", u""};
inline constexpr SettingKey CuttingSeconds{u"Cutting", u"Seconds", u""};
inline constexpr SettingKey CuttingUseOffcuts{u"Cutting", u"UseOffcuts", u""};
// Empty until the cutting page is first confirmed: the saw then follows the
// cut-size setting of the output.
inline constexpr SettingKey CuttingCutSizes{u"Cutting", u"CutSizes", u""};
// The folder each kind of file was last opened from or saved to.
inline constexpr SettingKey OrdersFolder{u"Folders", u"Orders", u""};
inline constexpr SettingKey BoxFilesFolder{u"Folders", u"Boxes", u""};
inline constexpr SettingKey PdfFolder{u"Folders", u"Pdf", u""};
inline constexpr SettingKey CsvFolder{u"Folders", u"Csv", u""};
// The columns matched for the header rows of imported cut lists, a list.
inline constexpr const char16_t *CsvColumns = u"CsvImport.Columns_Items";
// The description settings.
inline constexpr SettingKey SettDescrActivePage{u"SettDescr", u"PageControl1_ActivePage", u"TabSheet1"};
inline constexpr SettingKey PanelSeparator{u"SettDescr", u"PRazd_Text", u""};
inline constexpr SettingKey PanelAutomatic{u"SettDescr", u"PCheck_Checked", u"False"};
inline constexpr SettingKey BoxSeparator{u"SettDescr", u"KRazd_Text", u""};
inline constexpr SettingKey BoxAutomatic{u"SettDescr", u"KCheck_Checked", u"False"};
inline constexpr const char16_t *PanelOutput = u"SettDescr.PDst_Items";
inline constexpr const char16_t *PanelAvailable = u"SettDescr.PSrc_Items";
inline constexpr const char16_t *BoxOutput = u"SettDescr.KDst_Items";
inline constexpr const char16_t *BoxAvailable = u"SettDescr.KSrc_Items";
// The optimizer's folders and its program file.
inline constexpr SettingKey ZarpelConvertFolder{u"To 2D-Zarpel", u"DirectoryEdit1_Text", u""};
inline constexpr SettingKey ZarpelSheetsFolder{u"To 2D-Zarpel", u"DirectoryEdit2_Text", u""};
inline constexpr SettingKey ZarpelProgram{u"To 2D-Zarpel", u"FilenameEdit1_Text", u""};
// The first-generation program's folder.
inline constexpr SettingKey FromRalvexPath{u"FromRalvex", u"Path_Text", u""};
// Position and size of the markup and furniture editors.
inline constexpr SettingKey MarkUpsFlags{u"MarkUps", u"Flags", u"0"};
inline constexpr SettingKey MarkUpsShowCmd{u"MarkUps", u"ShowCmd", u"1"};
inline constexpr SettingKey MarkUpsPixelsPerInch{u"MarkUps", u"PixelsPerInch", u"96"};
inline constexpr SettingKey MarkUpsMinMaxPos{u"MarkUps", u"MinMaxPos", u"-1,-1,-1,-1"};
inline constexpr SettingKey MarkUpsNormPos{u"MarkUps", u"NormPos", u""};
inline constexpr SettingKey FurnFlags{u"Furn", u"Flags", u"0"};
inline constexpr SettingKey FurnShowCmd{u"Furn", u"ShowCmd", u"1"};
inline constexpr SettingKey FurnPixelsPerInch{u"Furn", u"PixelsPerInch", u"96"};
inline constexpr SettingKey FurnMinMaxPos{u"Furn", u"MinMaxPos", u"-1,-1,-1,-1"};
inline constexpr SettingKey FurnNormPos{u"Furn", u"NormPos", u""};
} // namespace SettingKeys

// The window-state file "Ralvex3.ini" in the user's configuration folder.
class Settings
{
public:
    explicit Settings(const QString &path = DefaultPath());

    static QString DefaultPath();
    const QString &Path() const { return m_path; }

    // A file that exists but cannot be read (saved in UTF-8, say) is
    // refused: the defaults hold, and Save leaves the file as it is, so that
    // the user's settings are not replaced by defaults unread.
    [[nodiscard]] Status Load();
    [[nodiscard]] Status Save() const;
    bool Refused() const { return !m_loaded; }
    const Status &LoadStatus() const { return m_loaded; }

    bool Contains(const SettingKey &key) const;
    QString Value(const SettingKey &key) const;
    int IntValue(const SettingKey &key) const;
    // "True" or "1" (any letter case) is true.
    bool BoolValue(const SettingKey &key) const;
    static QString BoolText(bool value);
    void SetValue(const SettingKey &key, const QString &value);
    void SetValue(const SettingKey &key, int value);

    QStringList List(const char16_t *section, int limit) const;
    void SetList(const char16_t *section, const QStringList &items);

private:
    QString m_path;
    IniFile m_ini;
    Status m_loaded;
};

#include "CommandSupport.h"

#include "core/settings/ProgramFolders.h"
#include "core/settings/Settings.h"
#include "core/directories/FolderLock.h"
#include "core/directories/ReferenceDirectories.h"
#include "core/base/NumberText.h"
#include "core/cutting/CuttingLimits.h"
#include "core/document/OrderOpening.h"
#include "core/base/ReasonMessage.h"
#include "core/model/TPanelList.h"

#include <QDir>
#include <QTextStream>

namespace CommandSupport {

namespace {
const QString kUsage =
    QStringLiteral("Ральвекс 3\n"
                   "\n"
                   "Запуск: Ralvex3 [ЗАКАЗ]            открыть окно программы\n"
                   "        Ralvex3 КОМАНДА [параметры]\n"
                   "\n"
                   "Команды:\n"
                   "  check-data [--data ПАПКА]\n"
                   "      прочитать справочники папки и показать, сколько записей в каждом файле;\n"
                   "      без --data берется папка, с которой работает окно программы\n"
                   "  cost ЗАКАЗ [--data ПАПКА] [--decimals N]\n"
                   "      открыть заказ (*.zk3, или *.zak через соответствие материалов) и показать\n"
                   "      стоимость и наценку, как в окне программы; N - знаков после запятой (1-10)\n"
                   "  import-zak ФАЙЛ.zak --out ЗАКАЗ.zk3 [--data ПАПКА]\n"
                   "      перевести заказ программы \"Ральвекс 1\" в файл заказа\n"
                   "  unfold ФАЙЛ.box --out ЗАКАЗ.zk3 [--order ЗАКАЗ.zk3] [--data ПАПКА] [--box-prefix П]\n"
                   "      разложить короба файла буфера на панели нового заказа (или копии заказа\n"
                   "      --order); \"*\" вместо названия дает следующее название по умолчанию с\n"
                   "      префиксом П (по умолчанию - из настроек программы)\n"
                   "  import-csv ФАЙЛ.csv --out ЗАКАЗ.zk3 [--order ЗАКАЗ.zk3] [--data ПАПКА]\n"
                   "      перенести панели и короба списка деталей CSV в новый заказ (или копию\n"
                   "      заказа --order); материалы, торцовки и пазы - по справочникам\n"
                   "  export ЗАКАЗ --convert ПАПКА --sheets ПАПКА [--reduce] [--data ПАПКА]\n"
                   "      записать детали заказа, идущие в раскрой, в таблицу Convert.DBF папки\n"
                   "      --convert с кодами из таблиц Types.dbf и Borders.dbf папки --sheets;\n"
                   "      --reduce - занизить размеры под торцовки\n"
                   "  report parts|statistics|boxes|markups|labels ЗАКАЗ --pdf ОТЧЕТ.pdf [--data ПАПКА]\n"
                   "         [--decimals N] [--no-prices] [--panels all|cutting|not-cutting] [--cut-size]\n"
                   "      напечатать отчет заказа в файл PDF: карточки раскроя, статистику по\n"
                   "      материалам, короба, наценки или этикетки деталей (по одной на деталь);\n"
                   "      --cut-size - и размеры для раскроя за вычетом торцовок; номера деталей,\n"
                   "      низ страницы и лист этикеток - по настройкам программы;\n"
                   "      --pdf \"-\" - отчет на стандартный вывод; --decimals - не для labels,\n"
                   "      --no-prices - для parts, statistics и boxes, --panels и --cut-size -\n"
                   "      для parts и labels\n"
                   "  export-csv ЗАКАЗ --out ФАЙЛ.csv [--data ПАПКА] [--cut-size]\n"
                   "      записать список деталей в файл CSV (UTF-8, точка с запятой, десятичная\n"
                   "      запятая); --cut-size - и размеры для раскроя за вычетом торцовок;\n"
                   "      --out \"-\" - таблица на стандартный вывод\n"
                   "  layout ЗАКАЗ|СПИСОК.csv [...] --out ПЛАН.csv [--pdf КАРТЫ.pdf] [--data ПАПКА]\n"
                   "         [--sheet ДxШ] [--kerf N] [--trim N] [--stages 2|3] [--rotate yes|no]\n"
                   "         [--seconds S] [--offcuts yes|no] [--cuts РЕЗЫ.csv] [--dxf ПАПКА]\n"
                   "         [--svg ПАПКА] [--labels ЭТИКЕТКИ.pdf] [--record]\n"
                   "      разложить детали, идущие в раскрой, по листам (гильотинный раскрой) и\n"
                   "      записать план раскроя: листы - из справочника Sheets.txt или %1x%2,\n"
                   "      пропил %3 мм, обрезка кромок %4 мм, %5 стадии, %6 секунды на поиск; --sheet\n"
                   "      и --rotate - один лист и поворот деталей для всех материалов; --pdf - и\n"
                   "      карты раскроя, как их печатает окно; --offcuts - брать ли сначала\n"
                   "      остатки из Offcuts.txt (по умолчанию - как в настройках);\n"
                   "      --cuts - все резы по порядку пилы;\n"
                   "      --dxf, --svg - чертеж каждого листа в папку (001.dxf, 001.svg, ...);\n"
                   "      --labels - этикетки деталей в порядке, в котором они выходят из-под пилы;\n"
                   "      --record - учесть раскрой: списать использованные остатки и листы со\n"
                   "      склада (Offcuts.txt, Sheets.txt) и добавить новые деловые остатки;\n"
                   "      несколько заказов и списков (до 100) - на одних листах: номер детали\n"
                   "      с номером заказа (2-17), в плане столбец \"Заказ\"\n"
                   "  --help\n"
                   "      этот список\n"
                   "\n"
                   "Параметр, которого команда (или отчет) не берет, не принимается.\n"
                   "\n"
                   "Результат не записывается поверх файла, который команда читает, и поверх\n"
                   "существующего файла другого рода (заказ - только поверх заказа, отчет - поверх\n"
                   "PDF, таблица CSV - поверх такой же таблицы, план раскроя - поверх плана;\n"
                   "пустой файл заменяется).\n"
                   "\n"
                   "Коды завершения: 0 - готово, 1 - заказ не принят или не все короба построены,\n"
                   "размер для раскроя меньше 1 мм (для export - и таблицы 2D-Zarpel не\n"
                   "читаются; для layout - деталь не помещается на лист, нечего раскраивать или\n"
                   "с --record остатков и листов, взятых в раскрой, на складе уже нет),\n"
                   "2 - файл не прочитан или не записан, неверные параметры.\n");
} // namespace

QString UsageText()
{
    using namespace CuttingLimits;
    return kUsage.arg(SheetLength.initial)
        .arg(SheetWidth.initial)
        .arg(Kerf.initial)
        .arg(Trim.initial)
        .arg(Stages.initial)
        .arg(NumberText::FromDouble(Seconds.initial));
}

// The reason alone, where the user's eye falls, and where the rest is: the
// whole usage would push the reason off the screen.
int Usage(QTextStream &err, const QString &problem)
{
    err << problem << "\n" << MoreHelp << "\n";
    return 2;
}

// The user must know whose prices he gets when the stored folder could not
// be read; the commands' callers hold no stream at this point, so the word
// goes to standard error directly.
QString FolderOrDefault(const QString &folder)
{
    if (!folder.isEmpty())
        return folder;
    Status settingsRead;
    const QString found = ProgramFolders::DefaultReferenceFolder(&settingsRead);
    if (!settingsRead) {
        QTextStream err(stderr);
        err << Settings::DefaultPath() << ": " << settingsRead.Text() << "\n"
            << QStringLiteral("Справочники берутся из папки по умолчанию: %1").arg(found) << "\n";
    }
    return found;
}

// Loads the reference folder for a command that needs it; false (with the
// reason printed) when a file of it cannot be read.
bool LoadDirectories(const QString &folder, ReferenceDirectories *directories, QTextStream &err)
{
    const DirectoryLoadReport report = directories->LoadAll(folder);
    if (report.IsOk())
        return true;
    err << ReferenceDirectories::FilePath(folder, report.failedFile) << ": " << report.failure.Text() << "\n";
    return false;
}

// Exit code and messages of an opening that did not succeed.
int ReportRefusal(const QString &path, const OpenResult &result, QTextStream &err)
{
    if (!result.status) {
        err << path << ": " << result.status.Text() << "\n";
        return 2;
    }
    err << ReasonMessage::ComposeLines(OpenResult::Heading, result.reasons) << "\n";
    return 1;
}

int StoredDecimals()
{
    Settings settings;
    (void)settings.Load();
    const int decimals = settings.IntValue(SettingKeys::Decimals);
    return decimals >= 1 && decimals <= 10 ? decimals : 2;
}

bool ReadDecimals(const QString &text, int *decimals)
{
    if (text.isEmpty()) {
        *decimals = StoredDecimals();
        return true;
    }
    return NumberText::ToInt(text, decimals) && *decimals >= 1 && *decimals <= 10;
}

int OpenOrder(const QString &path, const QString &folder, ReferenceDirectories *directories, TPanelList *order,
              QTextStream &err)
{
    if (!LoadDirectories(FolderOrDefault(folder), directories, err))
        return 2;
    order->MarkUps = &directories->MarkUps;
    const OpenResult result = OrderOpening::Open(path, *directories, order);
    return result.IsOk() ? 0 : ReportRefusal(path, result, err);
}

QStringList Inputs(const QStringList &files, const QString &folder)
{
    QStringList inputs = files;
    const QDir reference(folder.isEmpty() ? ProgramFolders::DefaultReferenceFolder(nullptr) : folder);
    using Files = ReferenceDirectories;
    for (const QString &name :
         {Files::LinkMapFile, Files::GrooveFile, Files::RulesFile, Files::MaterFile, Files::TorecFile, Files::ShemsFile,
          Files::RuleDefaultsFile, Files::MarkUpsFile, Files::FurnFile, Files::SheetsFile, Files::OffcutsFile,
          Files::ColoursFile, Files::MaterialTypesFile, Files::EdgeTypesFile})
        inputs.append(reference.filePath(name));
    inputs << reference.filePath(FolderLock::LockFileName) << reference.filePath(FolderLock::HolderFileName);
    inputs.append(Settings::DefaultPath());
    return inputs;
}

} // namespace CommandSupport

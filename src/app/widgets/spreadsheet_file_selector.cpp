#include "spreadsheet_file_selector.h"

#include "norvo_order_limits_korvel_localizations.h"

#include "app/form/my_form_parameters_provider.h"
#include "controls/inputs/zd_single_file_selector.h"
#include "spreadsheet/spreadsheet.h"

#include <QVBoxLayout>

SpreadsheetFileSelector::SpreadsheetFileSelector(std::shared_ptr<ZDFileDialog> dialog, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ZDSingleFileSelectorOptions options;
    options.disabled = true;  // until the first rebuild
    options.label = [this] { return NorvoOrderLimitsKorvelLocalizations::of(this).spreadsheet(); };
    options.hint = [this] { return NorvoOrderLimitsKorvelLocalizations::of(this).selectASpreadsheet(); };
    options.cookieKey = QStringLiteral("last.folder");
    options.extensions = Spreadsheet::getSupportedFileExtensions();
    options.typeLabel = options.label;
    options.onSelected = [this](const QString &path) { ON_SpreadsheetSelected(path); };
    options.dialog = std::move(dialog);
    m_selector = new ZDSingleFileSelector(std::move(options));
    layout->addWidget(m_selector);
}

void SpreadsheetFileSelector::rebuild(const std::shared_ptr<MyFormParametersProvider> &form, bool inert)
{
    m_form = form;
    m_inert = inert;
    m_selector->setDisabled(inert);
    // While the form reads, the chosen file stays on show; afterwards the frame names the file the
    // form took, which is the old one when the new one could not be read.
    if (!form->isReading())
        showHeldFile();
}

void SpreadsheetFileSelector::showHeldFile()
{
    const FormFile &held = m_form->file();
    m_selector->showFile(held ? std::optional<QString>(*held) : std::nullopt);
}

void SpreadsheetFileSelector::ON_SpreadsheetSelected(const QString &path)
{
    if (!m_form || path.isEmpty())
        return;
    if (m_inert) {
        showHeldFile();  // a run began while the dialog was open: the form keeps its file
        return;
    }
    m_form->setFile(makeFormFile(path));
    m_form->doValidate(this);
}

/*
 * Links a subset of ZDIcons values to Lucide icon names and loads each icon's SVG text on demand.
 * kTable is the single source: records() turns it into a map of one ZDLucideIconsSvg per value,
 * forIcon hands out pointers into that map, and lucideIcons lists the table's values. svg() reads
 * the file for a record's name through ZDControlAssets and keeps the text in a process-wide cache
 * keyed by name and guarded by a mutex, so values with the same name share one read.
 */
#include "zd_lucide_icons_svg.h"

#include "controls/base/zd_control_assets.h"

#include <QFile>
#include <QHash>
#include <QMutex>

#include <map>
#include <utility>

namespace {

// Several values share one record.
const std::pair<ZDIcons, const char *> kTable[] = {
    {ZDIcons::add, "square-plus"},
    {ZDIcons::application, "settings"},
    {ZDIcons::applications, "grip"},
    {ZDIcons::arrangeAllDown, "arrow-down-to-line"},
    {ZDIcons::arrangeAllUp, "arrow-up-to-line"},
    {ZDIcons::arrangeBottom, "send-to-back"},
    {ZDIcons::arrangeDownward, "square-arrow-down"},
    {ZDIcons::arrangeTop, "bring-to-front"},
    {ZDIcons::arrangeUpward, "square-arrow-up"},
    {ZDIcons::arrowLeft, "arrow-left"},
    {ZDIcons::arrowRight, "arrow-right"},
    {ZDIcons::aspectRatio, "ratio"},
    {ZDIcons::blocked, "shield-ban"},
    {ZDIcons::bugReport, "bug"},
    {ZDIcons::campaign, "package"},
    {ZDIcons::chart, "chart-area"},
    {ZDIcons::chat, "message-square"},
    {ZDIcons::chatMessage, "messages-square"},
    {ZDIcons::check, "check"},
    {ZDIcons::checkboxChecked, "square-check"},
    {ZDIcons::checkboxUnchecked, "square"},
    {ZDIcons::chevronsLeft, "chevrons-left"},
    {ZDIcons::chevronsRight, "chevrons-right"},
    {ZDIcons::children, "ellipsis"},
    {ZDIcons::clear, "x"},
    {ZDIcons::close, "x"},
    {ZDIcons::cloudUpload, "cloud-upload"},
    {ZDIcons::collapseAll, "chevrons-down-up"},
    {ZDIcons::confirm, "shield-check"},
    {ZDIcons::contract, "arrow-right-from-line"},
    {ZDIcons::copy, "clipboard-copy"},
    {ZDIcons::create, "pencil"},
    {ZDIcons::customer, "badge-dollar-sign"},
    {ZDIcons::darkMode, "moon"},
    {ZDIcons::dashboard, "layout-dashboard"},
    {ZDIcons::dataArray, "brackets"},
    {ZDIcons::dataObject, "braces"},
    {ZDIcons::decrement, "circle-minus"},
    {ZDIcons::devices, "tablet-smartphone"},
    {ZDIcons::diskFull, "database-zap"},
    {ZDIcons::dna, "landmark"},
    {ZDIcons::down, "chevron-down"},
    {ZDIcons::duplicate, "copy-plus"},
    {ZDIcons::edit, "pencil"},
    {ZDIcons::error, "server-crash"},
    {ZDIcons::expand, "arrow-left-from-line"},
    {ZDIcons::expandAll, "chevrons-up-down"},
    {ZDIcons::export_, "folder-output"},
    {ZDIcons::eyeOff, "eye-off"},
    {ZDIcons::eyeOn, "eye"},
    {ZDIcons::fastForward, "fast-forward"},
    {ZDIcons::fastRewind, "rewind"},
    {ZDIcons::fieldSelect, "grip-horizontal"},
    {ZDIcons::file, "file"},
    {ZDIcons::fileContent, "file-search"},
    {ZDIcons::fileDownload, "download"},
    {ZDIcons::fileSystem, "database"},
    {ZDIcons::fileUpload, "upload"},
    {ZDIcons::firstPage, "chevron-first"},
    {ZDIcons::focus, "focus"},
    {ZDIcons::folder, "folder"},
    {ZDIcons::folderCheck, "folder-check"},
    {ZDIcons::folderDownload, "folder-closed"},
    {ZDIcons::folderLock, "folder-lock"},
    {ZDIcons::folderPen, "folder-pen"},
    {ZDIcons::folderSync, "folder-sync"},
    {ZDIcons::formatAlignCenter, "align-center"},
    {ZDIcons::formatAlignJustify, "align-justify"},
    {ZDIcons::formatAlignLeft, "align-left"},
    {ZDIcons::formatAlignRight, "align-right"},
    {ZDIcons::formatBold, "bold"},
    {ZDIcons::formatColorBackground, "paint-bucket"},
    {ZDIcons::formatColorForeground, "baseline"},
    {ZDIcons::formatItalic, "italic"},
    {ZDIcons::formatStrikethrough, "strikethrough"},
    {ZDIcons::formatUnderline, "underline"},
    {ZDIcons::fullscreen, "maximize"},
    {ZDIcons::harddisk, "hard-drive"},
    {ZDIcons::help, "circle-help"},
    {ZDIcons::history, "history"},
    {ZDIcons::hourglass, "hourglass"},
    {ZDIcons::image, "camera"},
    {ZDIcons::imageFailed, "camera-off"},
    {ZDIcons::imagebank, "camera"},
    {ZDIcons::import_, "folder-input"},
    {ZDIcons::importExport, "arrow-left-right"},
    {ZDIcons::increment, "circle-plus"},
    {ZDIcons::info, "info"},
    {ZDIcons::key, "key-round"},
    {ZDIcons::knowledgeBase, "book-open-check"},
    {ZDIcons::lastPage, "chevron-last"},
    {ZDIcons::layers, "layers"},
    {ZDIcons::lightMode, "sun"},
    {ZDIcons::lineEast, "arrow-right"},
    {ZDIcons::lineNorth, "arrow-up"},
    {ZDIcons::lineNorthEast, "arrow-up-right"},
    {ZDIcons::lineSouthEast, "arrow-down-right"},
    {ZDIcons::list, "table-properties"},
    {ZDIcons::listFilter, "filter"},
    {ZDIcons::lockClose, "lock"},
    {ZDIcons::lockOpen, "lock-open"},
    {ZDIcons::login, "log-in"},
    {ZDIcons::logout, "log-out"},
    {ZDIcons::mail, "mail"},
    {ZDIcons::menu, "menu"},
    {ZDIcons::messages, "messages-square"},
    {ZDIcons::metadata, "tag"},
    {ZDIcons::minus, "minus"},
    {ZDIcons::more, "ellipsis-vertical"},
    {ZDIcons::moveCopy, "folder-symlink"},
    {ZDIcons::moveOneRight, "move-right"},
    {ZDIcons::next, "chevron-right"},
    {ZDIcons::notOk, "thumbs-down"},
    {ZDIcons::ok, "thumbs-up"},
    {ZDIcons::openExternal, "external-link"},
    {ZDIcons::overwrite, "replace"},
    {ZDIcons::paste, "clipboard-paste"},
    {ZDIcons::pause, "pause"},
    {ZDIcons::play, "play"},
    {ZDIcons::plus, "plus"},
    {ZDIcons::previous, "chevron-left"},
    {ZDIcons::packageServer, "globe"},
    {ZDIcons::publish, "rss"},
    {ZDIcons::questionAnswer, "shield-question"},
    {ZDIcons::queue, "cloud-cog"},
    {ZDIcons::radioButtonChecked, "circle-dot"},
    {ZDIcons::radioButtonUnchecked, "circle"},
    {ZDIcons::redo, "redo-2"},
    {ZDIcons::reformat, "refresh-ccw-dot"},
    {ZDIcons::refresh, "refresh-ccw"},
    {ZDIcons::remove, "square-minus"},
    {ZDIcons::rename, "file-pen-line"},
    {ZDIcons::restart, "circle-power"},
    {ZDIcons::restore, "archive-restore"},
    {ZDIcons::save, "save"},
    {ZDIcons::search, "search"},
    {ZDIcons::server, "server"},
    {ZDIcons::serverOffline, "server-off"},
    {ZDIcons::services, "server-cog"},
    {ZDIcons::settings, "wrench"},
    {ZDIcons::shapeBlank, "circle-dot"},
    {ZDIcons::shapeCircle, "circle"},
    {ZDIcons::shapeContainer, "square-dot"},
    {ZDIcons::shapeEllipse, "circle-dashed"},
    {ZDIcons::shapeGrid, "ruler"},
    {ZDIcons::shapeGroup, "group"},
    {ZDIcons::shapeImage, "image"},
    {ZDIcons::shapeNone, "dot"},
    {ZDIcons::shapePage, "file"},
    {ZDIcons::shapePlaceholder, "square-dot"},
    {ZDIcons::shapeRectangle, "rectangle-horizontal"},
    {ZDIcons::shapeText, "text-select"},
    {ZDIcons::shapeTriangle, "triangle"},
    {ZDIcons::shoppingBasket, "shopping-basket"},
    {ZDIcons::shoppingCart, "shopping-cart"},
    {ZDIcons::shoppingCartAdd, "shopping-cart"},
    {ZDIcons::skip, "skip-forward"},
    {ZDIcons::subscript, "subscript"},
    {ZDIcons::superscript, "superscript"},
    {ZDIcons::swap, "arrow-left-right"},
    {ZDIcons::toggle, "arrow-right-left"},
    {ZDIcons::tool, "wrench"},
    {ZDIcons::touchUp, "square-mouse-pointer"},
    {ZDIcons::transform, "rotate-3d"},
    {ZDIcons::trash, "trash-2"},
    {ZDIcons::undo, "undo-2"},
    {ZDIcons::ungroup, "ungroup"},
    {ZDIcons::up, "chevron-up"},
    {ZDIcons::updateScripts, "refresh-ccw-dot"},
    {ZDIcons::user, "user"},
    {ZDIcons::userGroup, "users-round"},
    {ZDIcons::userSettings, "wrench"},
    {ZDIcons::users, "users"},
    {ZDIcons::validate, "thumbs-up"},
    {ZDIcons::valueAdd, "circle-plus"},
    {ZDIcons::valueSubtract, "circle-minus"},
    {ZDIcons::verticalAlignBottom, "align-end-horizontal"},
    {ZDIcons::verticalAlignCenter, "align-center-horizontal"},
    {ZDIcons::verticalAlignTop, "align-start-horizontal"},
    {ZDIcons::vertx, "refresh-cw"},
    {ZDIcons::viewList, "list"},
    {ZDIcons::viewPreview, "image"},
    {ZDIcons::viewTable, "table"},
    {ZDIcons::viewTile, "grid-2x2"},
    {ZDIcons::viewUnhandled, "monitor-dot"},
    {ZDIcons::warning, "file-warning"},
    {ZDIcons::warningDiap, "battery-warning"},
    {ZDIcons::webServer, "server"},
    {ZDIcons::zoomIn, "zoom-in"},
    {ZDIcons::zoomOut, "zoom-out"},
    {ZDIcons::zoomToggle, "shrink"},
};

// Values that name the same Lucide icon, such as clear and close with "x", still get separate
// records; only their names and the cached text coincide.
const std::map<ZDIcons, ZDLucideIconsSvg> &records()
{
    // Built once on the first call and never changed afterwards, so the addresses forIcon returns
    // stay valid for the rest of the program.
    static const std::map<ZDIcons, ZDLucideIconsSvg> map = [] {
        std::map<ZDIcons, ZDLucideIconsSvg> m;
        // emplace keeps the first row for a key: if a value were listed twice, the later row would
        // be ignored here but would still appear in lucideIcons.
        for (const auto &[icon, name] : kTable)
            m.emplace(icon, ZDLucideIconsSvg(QLatin1String(name)));
        return m;
    }();
    return map;
}

}  // namespace

// Returns the cached text for the name when present; otherwise it reads the file, decodes it as
// UTF-8 and caches the result if it is non-empty.
QString ZDLucideIconsSvg::svg() const
{
    // Shared by every record; the lock stays held across the file read, so concurrent first reads
    // of any names run one after another and the same file is never read twice at once.
    static QMutex mutex;
    // Keyed by Lucide name, not by ZDIcons value, so clear and close (both "x") read the file
    // once.
    static QHash<QString, QString> cache;
    QMutexLocker lock(&mutex);
    auto it = cache.constFind(m_name);
    if (it != cache.constEnd())
        return *it;
    // The path comes from ZDControlAssets::lucideSvgPath for the name, for example "square-plus"
    // for ZDIcons::add.
    QFile file(ZDControlAssets::lucideSvgPath(m_name));
    // A file that cannot be opened gives an empty string rather than an error.
    const QString text = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    // Empty text is not cached, so a missing or empty file is tried again on every call instead of
    // being remembered as absent.
    if (!text.isEmpty())
        cache.insert(m_name, text);
    return text;
}

// Example: ZDIcons::clear gives the record named "x"; ZDIcons::abc, which is absent from kTable,
// gives null.
const ZDLucideIconsSvg *ZDLucideIconsSvg::forIcon(ZDIcons icon)
{
    const auto &map = records();
    const auto it = map.find(icon);
    // The pointer refers into the static map; callers must not delete it.
    return it == map.end() ? nullptr : &it->second;
}

// Builds a new list on each call, one entry per table row in row order, so the order is kTable's
// and not the enum's.
QList<ZDIcons> ZDLucideIconsSvg::lucideIcons()
{
    QList<ZDIcons> icons;
    for (const auto &entry : kTable)
        icons.append(entry.first);
    return icons;
}

/*
 * Maps each ZDIcons value to its text name and back. The name table is indexed by the numeric
 * value, so its order must follow the enum's values, and a static assertion ties its length to
 * kZDIconsCount. The name-to-value lookup and the list of all values are each built once, on first
 * use, in function-local statics and are only read after that.
 */
#include "zd_icons.h"

#include <QHash>

namespace {

// Entry i is the name of the value whose integer is i; adding or reordering a value in the enum
// needs the same change here, or names shift onto the wrong values.
constexpr const char *kNames[] = {
    "abc", "add", "anchorCenterBottom", "anchorCenterCenter", "anchorCenterTop", "anchorHCenter",
    "anchorHLeft", "anchorHRight", "anchorLeftBottom", "anchorLeftCenter", "anchorLeftTop",
    "anchorRightBottom", "anchorRightCenter", "anchorRightTop", "anchorVBottom", "anchorVCenter",
    "anchorVTop", "application", "applications", "arrangeAllDown", "arrangeAllUp", "arrangeBottom",
    "arrangeDownward", "arrangeTop", "arrangeUpward", "arrowLeft", "arrowRight", "aspectRatio", "bleed",
    "blocked", "bugReport", "campaign", "chart", "chat", "chatMessage", "check", "checkboxChecked",
    "checkboxUnchecked", "chevronsLeft", "chevronsRight", "children", "clear", "close", "cloudUpload",
    "collapseAll", "confirm", "contract", "copy", "create", "cropmarksOff", "cropmarksOn", "customer",
    "darkMode", "dashboard", "dataArray", "dataObject", "decrement", "devices", "diskFull", "distribution",
    "distributionBlack", "distributionBlackColumns", "distributionBlackRows", "distributionColumns",
    "distributionRows", "dna", "down", "dropDown", "duplicate", "edit", "error", "expand", "expandAll",
    "export", "eyeOff", "eyeOn", "facingHeadToFoot", "facingHeadToHead", "facingSideBySide",
    "facingWideHeadToFoot", "facingWideHeadToHead", "facingWideSideBySide", "fastForward", "fastRewind",
    "fieldSelect", "file", "fileContent", "fileDownload", "filePdf", "fileSystem", "fileUpload", "firstPage",
    "flowdirectionHorizontal", "flowdirectionVertical", "flowstartBottomLeft", "flowstartBottomRight",
    "flowstartGridBottomLeft", "flowstartGridBottomRight", "flowstartGridTopLeft", "flowstartGridTopRight",
    "flowstartTopLeft", "flowstartTopRight", "focus", "folder", "folderCheck", "folderDownload", "folderLock",
    "folderPen", "folderSync", "formatAlignCenter", "formatAlignJustify", "formatAlignLeft",
    "formatAlignRight", "formatBold", "formatColorBackground", "formatColorForeground", "formatItalic",
    "formatOverline", "formatStrikethrough", "formatUnderline", "fullscreen", "harddisk", "help", "history",
    "hourglass", "image", "imageFailed", "imagebank", "import", "importExport", "impositionBottom",
    "impositionCenter", "impositionCenterBottom", "impositionCenterCenter", "impositionCenterTop",
    "impositionLeft", "impositionLeftBottom", "impositionLeftCenter", "impositionLeftTop", "impositionRight",
    "impositionRightBottom", "impositionRightCenter", "impositionRightTop", "impositionTop", "increment",
    "info", "interspace", "interspaceHorizontal", "interspaceVertical", "key", "keyComma", "keyEnter",
    "keySpace", "knowledgeBase", "lastPage", "layers", "lightMode", "lineEast", "lineNorth", "lineNorthEast",
    "lineSouthEast", "list", "listFilter", "locationBigLeftRight", "locationBigTopBottom",
    "locationLeftRight", "locationLightLeftRight", "locationLightNone", "locationLightTopBottom",
    "locationNone", "locationTopBottom", "lockClose", "lockOpen", "login", "logout", "mail", "menu",
    "messages", "metadata", "minus", "more", "moveCopy", "moveOneRight", "next", "notOk", "ok", "onetwothree",
    "openExternal", "orientateEast", "orientateNorth", "orientateSouth", "orientateWest", "overline",
    "overwrite", "pageboxes", "pageboxesNo", "palette", "paste", "pause", "play", "plus", "positionLandscape",
    "positionPortrait", "previous", "packageServer", "publish", "questionAnswer", "queue",
    "radioButtonChecked", "radioButtonUnchecked", "redo", "reformat", "refresh", "remove", "rename",
    "restart", "restore", "rotateLeft", "rotateRight", "save", "savePdf", "scanner", "search", "server",
    "serverOffline", "services", "settings", "shapeBlank", "shapeCircle", "shapeContainer", "shapeEllipse",
    "shapeGrid", "shapeGroup", "shapeImage", "shapeLine", "shapeNone", "shapePage", "shapePlaceholder",
    "shapeRectangle", "shapeText", "shapeTriangle", "shoppingBasket", "shoppingCart", "shoppingCartAdd",
    "skip", "straighten", "subscript", "superscript", "swap", "toggle", "tool", "touchUp", "transform",
    "trash", "typeDoubleSided", "typeSingleSided", "undo", "ungroup", "up", "updateScripts", "user",
    "userGroup", "userSettings", "users", "validate", "valueAdd", "valueAddDiap", "valueSubtract",
    "valueSubtractDiap", "verticalAlignBottom", "verticalAlignCenter", "verticalAlignTop", "vertx",
    "viewList", "viewPreview", "viewTable", "viewTile", "viewUnhandled", "warning", "warningDiap",
    "webServer", "zoomIn", "zoomOut", "zoomToggle",
};
// Fails the build when an icon is added to the enum but not here, or the reverse; it cannot catch
// two names swapped.
static_assert(std::size(kNames) == kZDIconsCount);

}  // namespace

// Precondition: icon is one of the declared values, since the cast integer indexes the table with
// no range check.
QString zdIconName(ZDIcons icon) { return QLatin1String(kNames[static_cast<int>(icon)]); }

// Prefixes the enum's name, so the value at index 1 gives "ZDIcons.add".
QString toString(ZDIcons icon) { return QStringLiteral("ZDIcons.") + zdIconName(icon); }

// Exact, case-sensitive match on the table's spelling: "add" finds a value, while "Add" and
// "ZDIcons.add" give none.
std::optional<ZDIcons> zdIconFromName(const QString &name)
{
    // Built on the first call from every value's name; C++ runs the initialisation of a local
    // static once, even when first callers arrive concurrently.
    static const QHash<QString, ZDIcons> byName = [] {
        QHash<QString, ZDIcons> map;
        for (ZDIcons icon : allZDIcons())
            map.insert(zdIconName(icon), icon);
        return map;
    }();
    const auto it = byName.constFind(name);
    return it == byName.constEnd() ? std::nullopt : std::optional<ZDIcons>(*it);
}

// Lists the values 0 to kZDIconsCount - 1 in numeric order, which is the table's order; this
// assumes the enum's values are contiguous from 0, as the name table already does.
const std::array<ZDIcons, kZDIconsCount> &allZDIcons()
{
    // Filled once; every caller gets a reference to this same array for the program's lifetime.
    static const std::array<ZDIcons, kZDIconsCount> values = [] {
        std::array<ZDIcons, kZDIconsCount> all{};
        for (int i = 0; i < kZDIconsCount; ++i)
            all[i] = static_cast<ZDIcons>(i);
        return all;
    }();
    return values;
}

/*
 * Builds the trailing title-bar items of a page. A ZDSelector watches the BusyProvider's flag and
 * rebuilds only the host item and the locale picker when that flag changes. The spacer and the
 * dark-mode toggle sit outside the selector, so each is created once per call.
 */
#include "header_widgets.h"

#include "header_widgets_builder.h"

#include "runner/shell/busy_provider.h"

#include "controls/buttons/zd_dark_mode_toggle_button.h"
#include "controls/text/zd_locale_model.h"
#include "controls/text/zd_locale_picker.h"
#include "foundation/widgets/read_context.h"
#include "foundation/widgets/zd_selector.h"

#include <QHBoxLayout>

namespace {

constexpr int kGap = 20;

// A zero-height spacer that separates the selector group from the toggle.
QWidget *gap()
{
    auto *space = new QWidget;
    space->setFixedSize(kGap, 0);
    return space;
}

}  // namespace

std::vector<QWidget *> headerWidgets()
{
    auto *group = new ZDSelector<BusyProvider, bool>(
        [](const BusyProvider &busy) { return busy.isBusy(); },
        [](QWidget *context, const std::shared_ptr<BusyProvider> &, const bool &busy, QWidget *) -> QWidget * {
            // The provider is read inside the builder, so it is looked up from the selector's
            // place on each rebuild and throws there if none is provided.
            const std::shared_ptr<HeaderWidgetsBuilder> header = ReadContext::read<HeaderWidgetsBuilder>(context);
            auto *row = new QWidget;
            auto *layout = new QHBoxLayout(row);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(kGap);
            layout->addWidget(header->builder(context), 0, Qt::AlignVCenter);
            // The busy flag is passed to the picker only at construction, which is why a change of
            // the flag needs a rebuild.
            layout->addWidget(new ZDLocalePicker(busy, ZDLocaleModel::cookieKey), 0, Qt::AlignVCenter);
            return row;
        });
    group->setObjectName(QStringLiteral("zdHeaderGroup"));
    return {group, gap(), new ZDDarkModeToggleButton(24, QMargins(0, 0, 12, 0))};
}

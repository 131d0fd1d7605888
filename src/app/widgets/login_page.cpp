/*
 * Shows the login dialog inside a titled scaffold and leaves for the runner page once a user logs
 * in. The constructor subscribes to the LocalEventBus login event and asks for a build;
 * performRebuild then assembles the scaffold only once. EB_UserLoggedIn ends the subscription
 * before navigating, and the destructor ends it as well; m_listening makes sure the disconnect
 * happens at most once.
 */
#include "login_page.h"

#include "backend/bus/local_event_bus.h"
#include "backend/bus/user_event_handling.h"
#include "backend/config/zd_desktop_configuration_model.h"
#include "controls/icons/zd_icons.h"
#include "foundation/logging/logger.h"
#include "foundation/logging/zd_tracer_mixin.h"
#include "foundation/platform/service_locator.h"
#include "foundation/widgets/zd_provider.h"
#include "runner/widgets/frame/zd_navigator.h"
#include "runner/widgets/notices/zd_snack_bar_host.h"
#include "runner/widgets/page/footer_widgets.h"
#include "runner/widgets/page/header_title.h"
#include "runner/widgets/page/header_widgets.h"
#include "runner/widgets/page/page_body_stack.h"
#include "runner/widgets/page/zd_app_bar.h"
#include "runner/widgets/page/zd_scaffold.h"

#include <QVBoxLayout>

namespace {

Logger &logger() { return Logger::get(QStringLiteral("LoginPage")); }

// Every failure the dialog reports is shown through here, with the page's red colour, its
// four-second duration and the error icon.
void showRedSnackBar(QWidget *context, const QString &message)
{
    ZDSnackBarHost::of(context)->showSnackBar(
        {message, QColor::fromRgba(LoginPage::kSnackBarColor), LoginPage::kSnackBarDuration, ZDIcons::error});
}

}  // namespace

LoginPage::LoginPage(QString title, ZDLoginDialog::Options loginOptions, QWidget *parent)
    : QWidget(parent), m_title(std::move(title)), m_loginOptions(std::move(loginOptions))
{
    setObjectName(QStringLiteral("loginPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Because the subscription is made in the constructor, the page hears logins from the moment
    // it exists, even before it is built.
    ServiceLocator::instance().get<LocalEventBus>()->userEventHandling().OnUserLoggedIn(this,
                                                                                     &LoginPage::EB_UserLoggedIn);
    m_listening = true;
    markNeedsBuild();
}

LoginPage::~LoginPage() { stopListening(); }

void LoginPage::stopListening()
{
    // m_listening guards against a second disconnect when both the login handler and the
    // destructor run.
    if (!m_listening)
        return;
    m_listening = false;
    // The bus is looked up again here rather than kept, and a bus that is no longer registered is
    // skipped.
    if (auto bus = ServiceLocator::instance().maybeGet<LocalEventBus>())
        bus->disconnect(this, &LoginPage::EB_UserLoggedIn);
}

void LoginPage::performRebuild()
{
    // Later rebuilds leave the built page untouched.
    if (m_scaffold)
        return;
    auto *body = new PageBodyStack;
    // The page's own configuration model: made when the dialog first reads it, disposed with the page.
    auto *centre = new QWidget;
    auto *centred = new QVBoxLayout(centre);
    centred->setContentsMargins(0, 0, 0, 0);
    m_dialog = new ZDLoginDialog(&showRedSnackBar, m_loginOptions);
    centred->addWidget(m_dialog, 0, Qt::AlignCenter);
    body->setContent(new ZDProvider<ZDDesktopConfigurationModel>(
                         [](QWidget *) { return std::make_shared<ZDDesktopConfigurationModel>(); }, true, centre),
                     QMargins());
    m_scaffold = new ZDScaffold(new ZDAppBar(new HeaderTitle(m_title), headerWidgets()), body);
    layout()->addWidget(m_scaffold);
    addFooterWidgets(*body, footerWidgets(body, m_title));
}

void LoginPage::EB_UserLoggedIn(const UserLoggedInEvent &)
{
    ZDTracerMixin::trace(logger());
    // The page is on its way out: a second login event must not replace the runner page again.
    stopListening();
    navigateTo(this, QStringLiteral("/runner"));
}

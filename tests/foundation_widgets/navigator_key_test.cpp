/*
 * Checks that the global navigator key answers the widget attached to it and reaches values
 * provided above that widget. It also checks that the key answers null once the widget is deleted.
 * A second test checks that a state holder view reports the state and widget it was built from,
 * and that its parent is that widget.
 */
#include "foundation/application/i_application.h"
#include "foundation/widgets/navigator_key.h"
#include "foundation/widgets/zd_provider.h"
#include "foundation/widgets/zd_state_holder_view.h"

#include <gtest/gtest.h>

#include <QStackedWidget>

namespace {

// Stub application whose methods do nothing and answer ready futures holding empty values, so a
// provider has an IApplication to hand down.
class SampleApplication : public IApplication {
public:
    void doAuthenticate(const QString &, const QString &, const QString &, const QString &, const QString &) override {}
    QFuture<QString> getCookie(const QString &) override { return QtFuture::makeReadyFuture(QString()); }
    QFuture<void> setCookie(const QString &, const QString &) override { return QtFuture::makeReadyFuture(); }
};

class SamplePage;

class SamplePageState {
public:
    explicit SamplePageState(SamplePage *page) : m_page(page) {}
    SamplePage *widget() const { return m_page; }

private:
    SamplePage *m_page;
};

class SamplePage : public QWidget {
public:
    // state is declared before view, so it is constructed first and its address is valid when the
    // view is built; the view takes the page as parent.
    SamplePage() : state(this), view(new ZDStateHolderView<SamplePage, SamplePageState>(&state, this)) {}
    SamplePageState state;
    ZDStateHolderView<SamplePage, SamplePageState> *view;
};

}  // namespace

TEST(NavigatorKey, ReachesWhatIsProvidedAboveTheNavigatorOnlyWhileItLives)
{
    auto application = std::make_shared<SampleApplication>();
    auto *navigator = new QStackedWidget;
    // The navigator is the provider's child, so a lookup starting from it finds the application;
    // false means the provider does not dispose what it hands down.
    ZDProvider<IApplication> provider([application](QWidget *) { return std::static_pointer_cast<IApplication>(application); },
                                      false, navigator);
    navigatorKey().attach(navigator);
    ASSERT_EQ(navigatorKey().currentContext(), navigator);
    EXPECT_EQ(ZDProvider<IApplication>::maybeOf(navigatorKey().currentContext()), application);

    // The navigator is deleted while the provider still lives, and the key must then answer null
    // rather than keep the old pointer.
    delete navigator;
    EXPECT_EQ(navigatorKey().currentContext(), nullptr);
}

TEST(ZDStateHolderView, ReachesTheStateThatBuiltItAndItsControl)
{
    SamplePage page;
    EXPECT_EQ(page.view->state(), &page.state);
    EXPECT_EQ(page.view->widget(), &page);
    EXPECT_EQ(page.view->parentWidget(), &page);
}

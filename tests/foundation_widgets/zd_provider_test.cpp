/*
 * Tests for providers and the context lookup that reads them. A lookup matches the exact type from
 * the nearest provider strictly above a widget, and throws a named exception when there is none. A
 * create callback runs once and reruns only when a value it read through its context is replaced.
 * An owning provider disposes a change notifier after its subtree, and errors from create go to
 * the uncaught error handler. A multi-provider nests its list of providers in order around one
 * child.
 */
#include "foundation/logging/uncaught_error_handler.h"
#include "foundation/widgets/read_context.h"
#include "foundation/widgets/zd_consumer.h"
#include "foundation/widgets/zd_multi_provider.h"
#include "foundation/widgets/zd_provider.h"
#include "test_models.h"

#include <gtest/gtest.h>

#include <QLabel>

#include <memory>

// A base with a virtual destructor and its subclass, used to show that a subclass provider does
// not answer lookups for its base.
struct BaseSettings {
    virtual ~BaseSettings() = default;
    QString name = "base";
};
struct DerivedSettings : BaseSettings {};

namespace provider_test {
// A template inside a namespace, so the failure message can be checked to carry the fully
// qualified type name.
template <class T>
struct Box {};
}  // namespace provider_test

namespace {

// Runs f and answers the what() text of any std::exception it throws, or a fixed marker when it
// throws nothing; other throws are not caught.
std::string failureOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const std::exception &e) {
        return e.what();
    }
    return "<no failure>";
}

}  // namespace

TEST(ZDProvider, LookupMatchesTheExactTypeAndTheNearestProvider)
{
    auto derived = std::make_shared<DerivedSettings>();
    auto outerBase = std::make_shared<BaseSettings>();
    auto innerBase = std::make_shared<BaseSettings>();
    auto *leaf = new QWidget;
    // The tree from the outside in: outer (BaseSettings), middle (DerivedSettings), inner
    // (BaseSettings), then leaf.
    auto *inner = new ZDProvider<BaseSettings>([&](QWidget *) { return innerBase; }, false, leaf);
    auto *middle = new ZDProvider<DerivedSettings>([&](QWidget *) { return derived; }, false, inner);
    ZDProvider<BaseSettings> outer([&](QWidget *) { return outerBase; }, false, middle);

    EXPECT_EQ(ReadContext::read<BaseSettings>(leaf), innerBase);
    EXPECT_EQ(ReadContext::read<DerivedSettings>(leaf), derived);
    EXPECT_EQ(ReadContext::read<BaseSettings>(inner), outerBase);  // a provider does not see itself
    // middle lies below outer, so a lookup starting at outer never reaches it.
    EXPECT_EQ(ZDProvider<DerivedSettings>::maybeOf(&outer), nullptr);

    // Provided only under the derived type: asking for the base finds nothing, and the reverse.
    auto *onlyDerivedLeaf = new QWidget;
    ZDProvider<DerivedSettings> onlyDerived([&](QWidget *) { return derived; }, false, onlyDerivedLeaf);
    EXPECT_EQ(ZDProvider<BaseSettings>::maybeOf(onlyDerivedLeaf), nullptr);
    EXPECT_EQ(failureOf([&] { ReadContext::read<BaseSettings>(onlyDerivedLeaf); }), "Provider not found: BaseSettings");
    EXPECT_EQ(failureOf([&] { ReadContext::read<provider_test::Box<int>>(onlyDerivedLeaf); }),
              "Provider not found: provider_test::Box<int>");
    // A null context throws as well rather than answering null.
    EXPECT_THROW(ReadContext::read<BaseSettings>(nullptr), ProviderNotFoundException);
}

TEST(ZDProvider, CreateRunsOnceUnlessAValueItReadIsReplaced)
{
    int configCreates = 0;
    int modelCreates = 0;
    QStringList shown;
    auto *consumer = new ZDConsumer<CounterModel>([&](QWidget *, const std::shared_ptr<CounterModel> &m, QWidget *child) {
        EXPECT_EQ(child, nullptr);
        shown << QString::number(m->value);
        return new QLabel(QString::number(m->value));
    });
    // true makes this provider own its model. Its create reads BaseSettings through its context,
    // which ties it to config. "base" has 4 characters, so the first value is 4.
    auto *model = new ZDProvider<CounterModel>(
        [&](QWidget *context) {
            ++modelCreates;
            auto m = std::make_shared<CounterModel>();
            m->value = ReadContext::read<BaseSettings>(context)->name.size();
            return m;
        },
        true, consumer);
    ZDProvider<BaseSettings> config(
        [&](QWidget *) {
            ++configCreates;
            return std::make_shared<BaseSettings>();
        },
        false, model);
    pump();
    EXPECT_EQ(shown, QStringList{"4"});
    pump();
    EXPECT_EQ(modelCreates, 1);

    auto longer = std::make_shared<BaseSettings>();
    longer->name = "a longer name";
    // Held so that the model dropped by the rerun can be checked afterwards.
    auto replaced = model->value();
    // Replacing config's value reruns the model's create, which now reads "a longer name" (13
    // characters); config's own create does not run again.
    config.setValue(longer);
    pump();
    EXPECT_EQ(configCreates, 1);
    EXPECT_EQ(modelCreates, 2);
    EXPECT_EQ(shown, (QStringList{"4", "13"}));
    EXPECT_EQ(replaced->disposeCalls, 0);  // the replaced value is dropped, not disposed

    // Handing down the same value again tells nobody.
    config.setValue(longer);
    pump();
    EXPECT_EQ(modelCreates, 2);
}

TEST(ZDProvider, AnOwnedChangeNotifierIsDisposedWithItsProviderAfterItsSubtree)
{
    auto owned = std::make_shared<CounterModel>();
    auto borrowed = std::make_shared<CounterModel>();
    {
        auto *consumer = new ZDConsumer<CounterModel>([](QWidget *, const std::shared_ptr<CounterModel> &, QWidget *) {
            return new QLabel;
        });
        // This owning provider (true) disposes its value when it goes, while the borrowing one
        // (false) leaves its value alone.
        ZDProvider<CounterModel> provider([&](QWidget *) { return owned; }, true, consumer);
        ZDProvider<CounterModel> notOwning([&](QWidget *) { return borrowed; }, false);
        pump();
        EXPECT_TRUE(owned->hasListeners());
        // Reads the borrowed value, so the scope end is checked with that value in place.
        notOwning.value();
    }
    EXPECT_EQ(owned->disposeCalls, 1);
    // Disposal comes after the consumer below has gone, so no listener is left at that moment.
    EXPECT_FALSE(owned->hadListenersAtDispose);
    EXPECT_TRUE(owned->isDisposed());
    EXPECT_EQ(borrowed->disposeCalls, 0);
    EXPECT_FALSE(borrowed->isDisposed());
}

TEST(ZDProvider, DisposingAnAlreadyDisposedValueOnlyPrints)
{
    // static so that the capture-less handler lambda, which must convert to a plain function
    // pointer, can reach the list.
    static QStringList messages;
    messages.clear();
    auto model = std::make_shared<CounterModel>();
    model->dispose();
    // Catches Qt messages instead of printing them; the previous handler is restored before the
    // check.
    auto previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) { messages << m; });
    {
        ZDProvider<CounterModel> provider([&](QWidget *) { return model; }, true);
        provider.value();
    }
    qInstallMessageHandler(previous);
    EXPECT_EQ(messages, QStringList{"Already disposed"});
}

TEST(ZDProvider, AFailingCreateGoesToTheErrorHandler)
{
    QStringList reported;
    UncaughtErrorHandler::set([&](std::exception_ptr e) { reported << UncaughtErrorHandler::describe(e); });
    // Nothing provides BaseSettings above this provider, so its create throws during the pump and
    // the handler set above receives the error.
    ZDProvider<BaseSettings> provider([](QWidget *context) { return ReadContext::read<BaseSettings>(context); }, false);
    pump();
    UncaughtErrorHandler::set({});
    EXPECT_EQ(reported, QStringList{"Provider not found: BaseSettings"});
}

TEST(ZDMultiProvider, NestsInListOrderAndAnEmptyListStillShowsTheChild)
{
    auto first = std::make_shared<BaseSettings>();
    first->name = "first";
    auto *leaf = new QLabel("child");
    // Providers are chained in list order: the first wraps the second, which wraps the leaf. This
    // lets the second's create read the first's value.
    ZDMultiProvider multi(
        {new ZDProvider<BaseSettings>([&](QWidget *) { return first; }, false),
         new ZDProvider<DerivedSettings>(
             [](QWidget *context) {
                 auto d = std::make_shared<DerivedSettings>();
                 d->name = ReadContext::read<BaseSettings>(context)->name + " then second";
                 return d;
             },
             true)},
        leaf);
    EXPECT_EQ(ReadContext::read<DerivedSettings>(leaf)->name, "first then second");
    EXPECT_EQ(multi.providers()[1]->parentWidget(), multi.providers()[0]);
    EXPECT_EQ(leaf->parentWidget(), multi.providers()[1]);

    auto *alone = new QLabel("alone");
    // An empty list still yields one provider, which holds the child.
    ZDMultiProvider empty({}, alone);
    ASSERT_EQ(empty.providers().size(), 1u);
    EXPECT_EQ(alone->parentWidget(), empty.providers()[0]);
    pump();
}

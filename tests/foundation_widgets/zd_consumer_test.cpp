/*
 * Tests for consumers and selectors that build their content from values handed down by providers
 * above them in the widget tree. Rebuilds are batched, so a consumer builds at most once per pump
 * with the latest value, and parents build before their children. The multi-type consumers listen
 * to each value and get them in template order. A selector rebuilds only when its projection
 * differs by equality, whatever the hash says.
 */
#include "foundation/widgets/zd_consumer.h"
#include "foundation/widgets/zd_consumer2.h"
#include "foundation/widgets/zd_consumer3.h"
#include "foundation/widgets/zd_consumer4.h"
#include "foundation/widgets/zd_provider.h"
#include "foundation/widgets/zd_selector.h"
#include "test_models.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
// The same model under a second type.
struct OtherCounter : CounterModel {};
struct Title {
    QString text;
};

struct Pair {
    int a;
    int b;
    bool operator==(const Pair &) const = default;
};
}  // namespace

template <>
struct std::hash<Pair> {
    // A constant hash makes every Pair collide, so the selector test can show that a change is
    // decided by operator== and not by the hash.
    std::size_t operator()(const Pair &) const { return 7; }  // every selection collides
};

TEST(ZDConsumer, TwoNotificationsBeforeAFrameRebuildOnceWithTheLatestState)
{
    auto model = std::make_shared<CounterModel>();
    QStringList builds;
    // The builder gets the context widget, the current model and a third widget argument, and
    // answers the new content; it records each build's value.
    auto *consumer = new ZDConsumer<CounterModel>([&](QWidget *context, const std::shared_ptr<CounterModel> &m, QWidget *) {
        EXPECT_NE(context, nullptr);
        builds << QString::number(m->value);
        return new QLabel(QString::number(m->value));
    });
    // The consumer becomes the provider's child; the first build is checked only after the first
    // pump.
    ZDProvider<CounterModel> provider([&](QWidget *) { return model; }, false, consumer);
    pump();
    EXPECT_EQ(builds, QStringList{"0"});

    // Inside one event: a button whose handler changes the model twice.
    QPushButton button;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        model->set(1);
        model->set(2);
    });
    // The click is posted so it runs inside the event loop as one event; both set() calls land
    // before any frame pass, so only the value 2 gets built.
    QTimer::singleShot(0, qApp, [&] { QTest::mouseClick(&button, Qt::LeftButton); });
    // Keeps the loop turning until the second build arrives, with the wait limit as a fallback.
    spinUntil([&] { return builds.size() > 1; });
    EXPECT_EQ(model->value, 2);
    EXPECT_EQ(builds, (QStringList{"0", "2"}));
    EXPECT_EQ(textOf(consumer->content()), "2");
}

TEST(ZDConsumer, APlainValueIsShownAndRebuiltOnlyWhenReplaced)
{
    int builds = 0;
    auto *consumer = new ZDConsumer<Title>([&](QWidget *, const std::shared_ptr<Title> &t, QWidget *) {
        ++builds;
        return new QLabel(t->text);
    });
    // A Title is no change notifier, so nothing can trigger a rebuild except setValue; the second
    // pump with nothing new builds nothing.
    ZDProvider<Title> provider([](QWidget *) { return std::make_shared<Title>(Title{"one"}); }, false, consumer);
    pump();
    pump();
    EXPECT_EQ(builds, 1);
    provider.setValue(std::make_shared<Title>(Title{"two"}));
    pump();
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(textOf(consumer->content()), "two");
}

TEST(ZDConsumer, FollowsTheNewModelAfterTheProviderHandsOneDown)
{
    auto first = std::make_shared<CounterModel>();
    auto second = std::make_shared<CounterModel>();
    int builds = 0;
    auto *consumer = new ZDConsumer<CounterModel>([&](QWidget *, const std::shared_ptr<CounterModel> &m, QWidget *) {
        ++builds;
        return new QLabel(QString::number(m->value));
    });
    ZDProvider<CounterModel> provider([&](QWidget *) { return first; }, false, consumer);
    pump();
    provider.setValue(second);
    pump();
    EXPECT_EQ(builds, 2);
    // Handing down a new model must remove the consumer's listener from the old one; otherwise
    // first->set(5) would cause a third build.
    EXPECT_FALSE(first->hasListeners());
    first->set(5);
    pump();
    EXPECT_EQ(builds, 2);
    second->set(6);
    pump();
    EXPECT_EQ(builds, 3);
    EXPECT_EQ(textOf(consumer->content()), "6");
}

TEST(ZDConsumer, OneModelUnderTwoTypesIsFollowedTwiceAndRebuiltOncePerFrame)
{
    auto model = std::make_shared<OtherCounter>();
    int builds = 0;
    auto *consumer = new ZDConsumer2<CounterModel, OtherCounter>(
        [&](QWidget *, const std::shared_ptr<CounterModel> &a, const std::shared_ptr<OtherCounter> &b, QWidget *) {
            ++builds;
            return new QLabel(QString("%1 %2").arg(a->value).arg(b->value));
        });
    // The same object is provided both as OtherCounter and as CounterModel, so the consumer
    // listens to it twice. Even so, one set() yields a single rebuild in the pump.
    auto *asOther = new ZDProvider<OtherCounter>([&](QWidget *) { return model; }, false, consumer);
    ZDProvider<CounterModel> asBase([&](QWidget *) { return model; }, false, asOther);
    pump();
    EXPECT_EQ(builds, 1);
    model->set(3);
    pump();
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(textOf(consumer->content()), "3 3");
    delete consumer;  // both of its listeners go with it
    EXPECT_FALSE(model->hasListeners());
}

TEST(ZDConsumer, FourValuesArriveInTypeOrder)
{
    QString seen;
    auto *consumer = new ZDConsumer4<Title, CounterModel, OtherCounter, Pair>(
        [&](QWidget *, const std::shared_ptr<Title> &t, const std::shared_ptr<CounterModel> &c,
            const std::shared_ptr<OtherCounter> &o, const std::shared_ptr<Pair> &p, QWidget *) {
            seen = QString("%1 %2 %3 %4/%5").arg(t->text).arg(c->value).arg(o->value).arg(p->a).arg(p->b);
            // The builder answers no widget; only the values and their order are checked.
            return nullptr;
        });
    auto other = std::make_shared<OtherCounter>();
    other->value = 3;
    auto counter = std::make_shared<CounterModel>();
    counter->value = 2;
    // Nesting from outside in is Title, CounterModel, OtherCounter, then Pair directly above the
    // consumer.
    auto *p4 = new ZDProvider<Pair>([](QWidget *) { return std::make_shared<Pair>(Pair{4, 5}); }, false, consumer);
    auto *p3 = new ZDProvider<OtherCounter>([&](QWidget *) { return other; }, false, p4);
    auto *p2 = new ZDProvider<CounterModel>([&](QWidget *) { return counter; }, false, p3);
    ZDProvider<Title> p1([](QWidget *) { return std::make_shared<Title>(Title{"t"}); }, false, p2);
    pump();
    EXPECT_EQ(seen, "t 2 3 4/5");
}

TEST(ZDConsumer, ParentsRebuildBeforeChildrenEachOnce)
{
    auto model = std::make_shared<CounterModel>();
    QStringList order;
    QPointer<QLineEdit> kept;
    auto *inner = new ZDConsumer<CounterModel>([&](QWidget *, const std::shared_ptr<CounterModel> &m, QWidget *) {
        order << QString("inner%1").arg(m->value);
        // The same QLineEdit is answered on every build, so the rebuild reuses the existing
        // content instead of replacing it.
        if (!kept)
            kept = new QLineEdit;
        return kept.data();  // built once, then updated: typed text survives
    });
    auto *outer = new ZDConsumer<CounterModel>([&](QWidget *, const std::shared_ptr<CounterModel> &m, QWidget *) {
        order << QString("outer%1").arg(m->value);
        return new QLabel;
    });
    auto *column = new QWidget;
    // inner sits below outer, and both follow the same model from the provider above the column.
    inner->setParent(outer);  // deeper than the outer consumer
    outer->setParent(column);
    ZDProvider<CounterModel> provider([&](QWidget *) { return model; }, false, column);
    pump();
    kept->setText("typed");
    // Only the builds caused by set(1) are recorded from here on.
    order.clear();
    model->set(1);
    pump();
    EXPECT_EQ(order, (QStringList{"outer1", "inner1"}));
    EXPECT_EQ(kept->text(), "typed");
    EXPECT_EQ(inner->content(), kept.data());
}

TEST(ZDSelector, RebuildsOnlyWhenTheSelectionChanges)
{
    auto model = std::make_shared<CounterModel>();
    QStringList builds;
    // The selection of value v is {v/10, v%2}. 0 and 2 give {0,0}, 3 and 5 give {0,1}, and 14
    // gives {1,0}, so only 0, 3 and 14 build.
    auto *selector = new ZDSelector<CounterModel, Pair>(
        [](const CounterModel &m) { return Pair{m.value / 10, m.value % 2}; },
        [&](QWidget *, const std::shared_ptr<CounterModel> &m, const Pair &p, QWidget *) {
            builds << QString("%1:%2/%3").arg(m->value).arg(p.a).arg(p.b);
            return new QLabel;
        });
    ZDProvider<CounterModel> provider([&](QWidget *) { return model; }, false, selector);
    pump();
    model->set(2);  // selection {0,0} as before
    pump();
    model->set(3);  // {0,1}: another selection with the same hash code
    pump();
    model->set(5);  // {0,1} again
    pump();
    model->set(14);  // {1,0}
    pump();
    // This confirms {0,0} and {0,1} do collide, so the rebuild at 3 can only come from the
    // equality check.
    EXPECT_EQ(std::hash<Pair>()(Pair{0, 0}), std::hash<Pair>()(Pair{0, 1}));
    EXPECT_EQ(builds, (QStringList{"0:0/0", "3:0/1", "14:1/0"}));
}

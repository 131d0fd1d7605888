#include "runner/worker/abort_port.h"
#include "runner/worker/background_worker.h"

#include "backend/gateway/request_abort_flag.h"
#include "foundation/platform/service_locator.h"

#include "gate.h"
#include "../wait_limit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace {

using namespace std::chrono_literals;

TEST(BackgroundWorkerTest, OneThreadRunsEveryJobInOrderWithItsOwnLocator)
{
    BackgroundWorker worker;
    EXPECT_FALSE(worker.isStarted());
    std::promise<std::thread::id> first, second;
    std::promise<bool> flagRegistered;
    std::vector<int> order;
    worker.post([&] {
        order.push_back(1);
        first.set_value(std::this_thread::get_id());
        ServiceLocator::instance().registerSingleton<int>(std::make_shared<int>(7));
    });
    worker.post([&] {
        order.push_back(2);
        second.set_value(std::this_thread::get_id());
        flagRegistered.set_value(ServiceLocator::instance().isRegistered<RequestAbortFlag>()
                                 && *ServiceLocator::instance().get<int>() == 7);
    });
    const auto id = first.get_future().get();
    EXPECT_EQ(second.get_future().get(), id);
    EXPECT_NE(id, std::this_thread::get_id());
    EXPECT_TRUE(flagRegistered.get_future().get());
    EXPECT_FALSE(ServiceLocator::instance().isRegistered<int>());  // this thread's locator is another
    EXPECT_TRUE(worker.close());
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_FALSE(worker.post([] {}));
}

TEST(BackgroundWorkerTest, AnAbortOfOneRunDoesNotFailTheNextRunsRequests)
{
    BackgroundWorker worker;
    std::promise<bool> firstAborted, secondAborted;
    worker.post([&] {
        auto flag = ServiceLocator::instance().get<RequestAbortFlag>();
        flag->abort();
        firstAborted.set_value(flag->isAborted());
    });
    worker.post([&] { secondAborted.set_value(ServiceLocator::instance().get<RequestAbortFlag>()->isAborted()); });
    EXPECT_TRUE(firstAborted.get_future().get());
    EXPECT_FALSE(secondAborted.get_future().get());
}

// Closing asks the job to stop through its abort port and the request flag, then joins.
TEST(BackgroundWorkerTest, CloseStopsTheRunningJobAndDropsTheRest)
{
    BackgroundWorker worker;
    std::promise<void> listening;
    std::atomic<bool> abortHeard = false;
    std::atomic<bool> laterJobRan = false;
    worker.post([&] {
        auto flag = ServiceLocator::instance().get<RequestAbortFlag>();
        AbortPort port([&](const AbortEvent &) { abortHeard = true; });
        listening.set_value();
        while (!flag->isAborted())  // a request in flight ends when the flag trips
            std::this_thread::sleep_for(1ms);
    });
    worker.post([&] { laterJobRan = true; });
    listening.get_future().wait();
    // The job never ends by itself: close() sees it end only because the abort reached it.
    EXPECT_TRUE(worker.close(kWaitLimit));
    EXPECT_TRUE(abortHeard);
    EXPECT_FALSE(laterJobRan);
    EXPECT_TRUE(worker.isClosed());
}

// A job that cannot be interrupted is waited for only so long; the thread is left to end on its own.
TEST(BackgroundWorkerTest, CloseWaitsOnlyUpToItsBound)
{
    auto gate = std::make_shared<Gate>();
    auto done = std::make_shared<std::promise<void>>();
    auto finished = done->get_future();
    {
        BackgroundWorker worker;
        std::promise<void> started;
        worker.post([&started, gate, done] {
            started.set_value();
            gate->wait();
            done->set_value();
        });
        started.get_future().wait();
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(worker.close(100ms));
        EXPECT_GE(std::chrono::steady_clock::now() - start, 100ms);
    }  // destroying the worker does not destroy the running thread
    gate->open();
    EXPECT_EQ(finished.wait_for(kWaitLimit), std::future_status::ready);
}

TEST(BackgroundWorkerTest, ANeverStartedWorkerClosesAtOnce)
{
    BackgroundWorker worker;
    EXPECT_TRUE(worker.close(0ms));
    EXPECT_FALSE(worker.isStarted());
}

}  // namespace

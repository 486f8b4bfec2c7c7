/*
 * Exercises the process-wide event bus: handlers are attached under a key, a raise passes them a
 * payload in order, and detaching removes them by equality. Handlers write to a journal, a list or
 * a counter that the test then compares. All tests share the one bus, so each must take off what
 * it attached, either through Subscriber's destructor or by hand, or its handlers would run in
 * later tests with dead targets. The last tests raise from a second thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/EventsManage.h"
#include "engine/platform/Debug.h"

namespace {

using CommonEvent = EventsManage::CommonEvent;

EventsManage& Bus() {
    return *EventsManage::GetInstance();
}

// Records what its handlers received; detaches whatever it attached when it goes away, so a failed
// expectation never leaves a dangling handler on the process-wide bus.
struct Subscriber {
    std::string name;
    // Not owned: the journal has to outlive the subscriber, so tests declare it first.
    std::vector<std::string>* journal;
    // One entry for each attachment still on the bus, so a handler attached twice is listed twice.
    std::vector<std::pair<EventsKey, CommonEvent>> attached;

    Subscriber(std::string n, std::vector<std::string>* j) : name(std::move(n)), journal(j) {}
    ~Subscriber() {
        // Each call takes one entry off the bus, so duplicates need one call apiece, which the
        // list provides.
        for (auto& [key, handler] : attached) Bus().DetachEvent(key, handler);
    }

    void OnEvent(const EventData& data) { journal->push_back(name + ":" + EventsManage::Text(data)); }
    void OnOther(const EventData&) { journal->push_back(name + ":other"); }

    // Makes a new handler on each call, equal to the earlier ones because target and method match.
    // It holds this object's address, so the object must stay in place while attached.
    CommonEvent Handler() { return CommonEvent::Bind<&Subscriber::OnEvent>(this); }
    void Attach(EventsKey key, CommonEvent handler) {
        Bus().AttachEvent(key, handler);
        attached.emplace_back(key, handler);
    }
    void Detach(EventsKey key, CommonEvent handler) {
        Bus().DetachEvent(key, handler);
        // Searches from the back because the bus also drops the last equal entry; this keeps the
        // list in step with the bus.
        for (auto it = attached.rbegin(); it != attached.rend(); ++it)
            if (it->first == key && it->second == handler) {
                // A reverse iterator's base lies one past its element, so the next one's base is
                // the element itself: for a match at index 2, it.base() is index 3 and
                // std::next(it).base() is index 2.
                attached.erase(std::next(it).base());
                // The erase invalidates the iterator, and only one entry may go for each detach.
                break;
            }
    }
};

// Collects messages of type Error and keeps them off the echo while it lives. Its destructor turns
// the echo on whatever it was before.
struct ErrorLog {
    std::vector<std::string> lines;
    int id;
    ErrorLog() {
        Debug::SetEcho(false);
        // The listener holds this object's address, so the destructor has to remove it.
        id = Debug::AddListener([this](const std::string& m, const std::string&, LogType type) {
            if (type == LogType::Error) lines.push_back(m);
        });
    }
    ~ErrorLog() {
        Debug::RemoveListener(id);
        Debug::SetEcho(true);
    }
};

}  // namespace

TEST(EventsManage, HandlersRunInAttachOrderAndAFreshHandlerDetachesOneEntry) {
    std::vector<std::string> journal;
    Subscriber a("a", &journal), b("b", &journal);
    a.Attach(EventsKey::ShowTips, a.Handler());
    b.Attach(EventsKey::ShowTips, b.Handler());
    a.Attach(EventsKey::ShowTips, a.Handler());

    Bus().TriigerEvent(EventsKey::ShowTips, "strike");
    EXPECT_EQ(journal, (std::vector<std::string>{"a:strike", "b:strike", "a:strike"}));

    // The last equal entry goes; a handler of another method or target, never attached, changes nothing.
    journal.clear();
    // A separately built handler matches by equality. Of the entries a, b, a the third goes, which
    // leaves a before b; dropping the first would have left b before a.
    a.Detach(EventsKey::ShowTips, CommonEvent::Bind<&Subscriber::OnEvent>(&a));
    Bus().DetachEvent(EventsKey::ShowTips, CommonEvent::Bind<&Subscriber::OnOther>(&a));
    Subscriber stranger("c", &journal);
    Bus().DetachEvent(EventsKey::ShowTips, stranger.Handler());
    Bus().TriigerEvent(EventsKey::ShowTips, "sharp");
    EXPECT_EQ(journal, (std::vector<std::string>{"a:sharp", "b:sharp"}));

    // Other keys keep their own lists.
    journal.clear();
    Bus().TriigerEvent(EventsKey::ShowDialog, "Result");
    EXPECT_TRUE(journal.empty());
}

TEST(EventsManage, HandlerEqualityIsTargetAndMethod) {
    std::vector<std::string> journal;
    Subscriber a("a", &journal), b("b", &journal);
    EXPECT_EQ(a.Handler(), a.Handler());
    EXPECT_FALSE(a.Handler() == b.Handler());
    EXPECT_FALSE(a.Handler() == CommonEvent::Bind<&Subscriber::OnOther>(&a));
    // The unary plus turns a captureless lambda into a plain function pointer, which makes a
    // handler without a target; such handlers are compared by function.
    auto f = +[](const EventData&) {};
    auto g = +[](const EventData&) {};
    EXPECT_EQ(CommonEvent(f), CommonEvent(f));
    EXPECT_FALSE(CommonEvent(f) == CommonEvent(g));
    EXPECT_FALSE(CommonEvent(f) == a.Handler());
}

TEST(EventsManage, PayloadsArriveAsRaised) {
    // Static because a lambda turned into a function pointer can't capture a local. It outlives
    // the test, so it is cleared before use.
    static std::vector<EventData> seen;
    seen.clear();
    CommonEvent record(+[](const EventData& d) { seen.push_back(d); });
    Bus().AttachEvent(EventsKey::BottleDown, record);
    // Only the address matters: the pointer is compared and never dereferenced, so it needs no
    // real object behind it.
    auto* dialog = reinterpret_cast<GameObject*>(&seen);
    Bus().TriigerEvent(EventsKey::BottleDown, 7);
    Bus().TriigerEvent(EventsKey::BottleDown, "CA|500");
    Bus().TriigerEvent(EventsKey::BottleDown, dialog);
    Bus().TriigerEvent(EventsKey::BottleDown);
    Bus().DetachEvent(EventsKey::BottleDown, record);

    // Stops here if a raise was lost, since the lines below index all four payloads.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(std::get<int32_t>(seen[0]), 7);
    EXPECT_EQ(EventsManage::Text(seen[0]), "7");
    EXPECT_EQ(EventsManage::Text(seen[1]), "CA|500");
    EXPECT_EQ(std::get<GameObject*>(seen[2]), dialog);
    // A pointer has no text form, so Text gives an empty string, whereas the number 7 gives "7".
    EXPECT_EQ(EventsManage::Text(seen[2]), "");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(seen[3]));
}

// A handler that attaches or detaches during a raise changes only later raises.
struct Rewirer {
    std::vector<std::string>* journal;
    Subscriber* victim;
    Subscriber* newcomer;
    void OnEvent(const EventData&) {
        journal->push_back("rewire");
        // The victim stands behind this handler in the list and has not run yet, so the current
        // raise shows whether removal takes effect at once.
        victim->Detach(EventsKey::RefreshTips, victim->Handler());
        newcomer->Attach(EventsKey::RefreshTips, newcomer->Handler());
    }
};

TEST(EventsManage, ChangesDuringARaiseApplyToLaterRaises) {
    std::vector<std::string> journal;
    Subscriber victim("victim", &journal), newcomer("new", &journal);
    Rewirer rewirer{&journal, &victim, &newcomer};
    auto rewire = CommonEvent::Bind<&Rewirer::OnEvent>(&rewirer);
    // Attached before the victim so that it runs first; in the other order the victim would
    // already have been called and the test would prove nothing about removal.
    Bus().AttachEvent(EventsKey::RefreshTips, rewire);
    victim.Attach(EventsKey::RefreshTips, victim.Handler());

    Bus().TriigerEvent(EventsKey::RefreshTips, "Show");
    EXPECT_EQ(journal, (std::vector<std::string>{"rewire", "victim:Show"}));

    // Left attached, it would rewire again during the second raise and later point to a dead
    // local.
    Bus().DetachEvent(EventsKey::RefreshTips, rewire);
    journal.clear();
    Bus().TriigerEvent(EventsKey::RefreshTips, "Hide");
    EXPECT_EQ(journal, (std::vector<std::string>{"new:Hide"}));
}

TEST(EventsManage, AFailingHandlerStopsTheRaiseAndReachesTheRaiser) {
    std::vector<std::string> journal;
    Subscriber before("before", &journal), after("after", &journal);
    before.Attach(EventsKey::GameMoneyTips, before.Handler());
    CommonEvent failing(+[](const EventData&) { throw std::runtime_error("bad code"); });
    Bus().AttachEvent(EventsKey::GameMoneyTips, failing);
    after.Attach(EventsKey::GameMoneyTips, after.Handler());

    // The handler before the failing one has already run and its effect stays; the one after it is
    // never reached.
    EXPECT_THROW(Bus().TriigerEvent(EventsKey::GameMoneyTips, "CA|x"), std::runtime_error);
    // EXPECT_THROW does not end the test on failure, so this line runs either way and the throwing
    // handler can't stay on the bus.
    Bus().DetachEvent(EventsKey::GameMoneyTips, failing);
    EXPECT_EQ(journal, (std::vector<std::string>{"before:CA|x"}));
}

TEST(EventsManage, UnknownKeysWriteTheErrorLineOnEveryOperation) {
    std::vector<std::string> journal;
    Subscriber s("s", &journal);
    ErrorLog errors;
    for (int32_t value : {31, 1000, -1}) {
        auto key = static_cast<EventsKey>(value);
        Bus().AttachEvent(key, s.Handler());
        Bus().TriigerEvent(key, "x");
        Bus().DetachEvent(key, s.Handler());
        std::string line = "没有这个定义的事件:" + std::to_string(value);
        // Attach, raise and detach each write the same line with the key's number, hence three
        // copies.
        EXPECT_EQ(errors.lines, (std::vector<std::string>{line, line, line}));
        errors.lines.clear();
    }
    EXPECT_TRUE(journal.empty());
    // Every real key is registered, the last one included.
    Bus().TriigerEvent(EventsKey::ChangeMaterials, "Player");
    Bus().TriigerEvent(EventsKey::BottleDown, 0);
    EXPECT_TRUE(errors.lines.empty());
}

struct Counter {
    // Counted on the worker thread, so it must be atomic. Relaxed order is enough because the
    // total is read after join, which makes the worker's writes visible.
    std::atomic<int> calls{0};
    void OnEvent(const EventData&) { calls.fetch_add(1, std::memory_order_relaxed); }
};

TEST(EventsManage, RaisesFromAnotherThreadWhileTheMainThreadRewires) {
    Counter steady, churn;
    auto steadyHandler = CommonEvent::Bind<&Counter::OnEvent>(&steady);
    auto churnHandler = CommonEvent::Bind<&Counter::OnEvent>(&churn);
    // Attached before the worker starts and detached after it ends, so this handler must see every
    // raise.
    Bus().AttachEvent(EventsKey::StartLocalGame, steadyHandler);

    constexpr int kRaises = 20000;
    std::thread worker([] {
        for (int i = 0; i < kRaises; ++i) Bus().TriigerEvent(EventsKey::StartLocalGame, "Host");
    });
    // Each round changes the list being raised and also that of another key, then leaves both as
    // they were. How often the churn handler runs depends on timing, so its count isn't checked.
    for (int i = 0; i < 2000; ++i) {
        Bus().AttachEvent(EventsKey::StartLocalGame, churnHandler);
        Bus().AttachEvent(EventsKey::PlayerJoinRoom, churnHandler);
        Bus().DetachEvent(EventsKey::StartLocalGame, churnHandler);
        Bus().DetachEvent(EventsKey::PlayerJoinRoom, churnHandler);
    }
    // Has to come before the counters go out of scope, as the worker may still be calling them.
    worker.join();
    Bus().DetachEvent(EventsKey::StartLocalGame, steadyHandler);
    // An exact count: the changes made meanwhile may neither lose a call nor double one.
    EXPECT_EQ(steady.calls.load(), kRaises);
}

namespace {
// Whichever thread touches the bus first, the main thread stays the main thread: a worker that
// raises before anything else must not take its place.
TEST(EventsManageMainThread, KnownFromStartUp) {
    // Starts with the wrong answer, so the test passes only if the worker really stores false.
    bool workerIsMain = true;
    std::thread worker([&] {
        EventsManage::GetInstance()->TriigerEvent(EventsKey::StartLocalGame, std::string("Host"));
        workerIsMain = EventsManage::IsMainThread();
    });
    worker.join();
    EXPECT_FALSE(workerIsMain);
    EXPECT_TRUE(EventsManage::IsMainThread());
}
}  // namespace

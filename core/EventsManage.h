#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/EventsKey.h"

class GameObject;

// The payload of a raise: nothing, a 32-bit integer, a text or a scene object.
using EventData = std::variant<std::monostate, int32_t, std::string, GameObject*>;

// The one process-wide event bus. Components attach their handlers when enabled and detach the same
// handlers when disabled; a raise calls the key's handlers in attachment order on the caller's thread.
class EventsManage {
public:
    // A handler: one method of one target object, or a free function. Two handlers are equal when
    // target and method are the same, so a subscriber detaches with a freshly made handler.
    class CommonEvent {
    public:
        using Function = void (*)(const EventData& data);

        CommonEvent(Function function);  // implicit: a free function is a handler as it stands

        // The handler of one method of `target`: CommonEvent::Bind<&Lobby::ClearAD>(this).
        template <auto Method, class T>
        static CommonEvent Bind(T* target) {
            static_assert(std::is_member_function_pointer_v<decltype(Method)>);
            CommonEvent e(&InvokeMember<T, Method>, target);
            const auto method = Method;
            static_assert(sizeof method <= sizeof(MethodBytes));
            std::memcpy(e.method_.data(), &method, sizeof method);
            return e;
        }

        // A failure (exception) of the handler propagates to the raiser.
        void operator()(const EventData& data) const { invoke_(target_, method_, data); }
        bool operator==(const CommonEvent& other) const;

    private:
        // Holds a member-function pointer or a free-function pointer, whichever the handler is.
        using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;
        using Invoker = void (*)(void* target, const MethodBytes& method, const EventData& data);

        CommonEvent(Invoker invoke, void* target) : invoke_(invoke), target_(target), method_{} {}

        // The method is part of the thunk, so a raise makes one indirect call per handler.
        template <class T, auto Method>
        static void InvokeMember(void* target, const MethodBytes&, const EventData& data) {
            (static_cast<T*>(target)->*Method)(data);
        }
        static void InvokeFunction(void* target, const MethodBytes& bytes, const EventData& data);

        Invoker invoke_;
        void* target_;
        MethodBytes method_;
    };

    // Made with every key registered on first use; lives until the process ends.
    static EventsManage* GetInstance();

    void AttachEvent(EventsKey strEventKey, const CommonEvent& attachEvent);
    // Removes the last attached entry equal to the handler; nothing happens when none is.
    void DetachEvent(EventsKey strEventKey, const CommonEvent& attachEvent);
    // A raise works on the handler list it read when it started: handlers that attach or detach
    // during it change only later raises. (Written here, so that a raise on the main thread costs
    // no call of its own.)
    void TriigerEvent(EventsKey key, const EventData& param = {}) {
        const auto index = static_cast<size_t>(key);
        if (!s_onMainThread || index >= m_dicEvents.size()) return RaiseOffMainThread(key, param);
        const HandlerList& list = *m_dicEvents[index];
        // Entry 0 is the shared do-nothing handler; calling it would change nothing.
        if (list.size() < 2) return;
        RaiseDepth depth{*this};
        for (const CommonEvent *handler = list.data() + 1, *end = list.data() + list.size(); handler != end;
             ++handler)
            (*handler)(param);
    }

    // True on the program's main thread (the one that ran start-up), on no other.
    static bool IsMainThread();

    // How handlers read a text payload: the text itself, an integer in decimal, anything else "".
    static std::string Text(const EventData& data);

private:
    using HandlerList = std::vector<CommonEvent>;

    EventsManage() = default;
    void Init();
    void AddDelegate(EventsKey key);
    // Under the lock: the key's list, or null when the key is not registered.
    std::shared_ptr<const HandlerList> Lookup(EventsKey key);
    static void ReportUnknown(EventsKey key);

    static std::unique_ptr<EventsManage> instance;

    // Replaces a key's list; a list replaced while the main thread is raising is parked until the
    // outermost raise ends, because that raise still walks it.
    void Replace(size_t index, std::shared_ptr<const HandlerList> next);
    // Kept out of the raise itself, which stays small: a raise from another thread, or of a key
    // that is not registered (under the lock), and the end of the parking.
    [[gnu::noinline]] void RaiseOffMainThread(EventsKey key, const EventData& param);
    [[gnu::noinline]] void DropParked();

    // True on the main thread only: a thread-local read is cheaper than asking for the thread id.
    static inline thread_local bool s_onMainThread = false;
    static const bool s_mainMarked;
    // A main-thread raise in progress; the outermost one to end lets the parked lists go.
    struct RaiseDepth {
        EventsManage& bus;
        explicit RaiseDepth(EventsManage& b) : bus(b) { ++bus.m_raiseDepth; }
        ~RaiseDepth() {
            if (--bus.m_raiseDepth == 0 && !bus.m_parked.empty()) bus.DropParked();
        }
        RaiseDepth(const RaiseDepth&) = delete;
        RaiseDepth& operator=(const RaiseDepth&) = delete;
    };

    // Guards every lookup and replacement of a list, so a raise from another thread reads safely
    // while the main thread attaches; handlers run outside it. Lists are never changed in place.
    // The main thread is the only writer, so its own raises read the lists without the lock.
    std::mutex m_lock;
    std::array<std::shared_ptr<const HandlerList>, EventsKeyCount> m_dicEvents;
    int m_raiseDepth = 0;  // main-thread raises in progress
    std::vector<std::shared_ptr<const HandlerList>> m_parked;
};

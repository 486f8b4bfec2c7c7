/*
 * Keeps one immutable handler list per event key and swaps in a changed copy whenever a handler is
 * attached or detached. Writers copy, edit and replace a list under the lock, while a raise walks
 * the list it started with. Init must fill every slot first, because a main-thread raise
 * dereferences its slot without a null check.
 */
#include "core/EventsManage.h"

#include <algorithm>

#include "engine/platform/Debug.h"

namespace {
// Has internal linkage, so no other source file can name it to detach it; entry 0 of a list
// therefore stays in place, which raises rely on when they start at entry 1.
void DoNothing(const EventData&) {}
}  // namespace

// Static initialisation runs on the main thread, before any other thread can exist, so the bus
// knows its main thread from start-up, whichever thread happens to touch it first.
const bool EventsManage::s_mainMarked = (s_onMainThread = true);

bool EventsManage::IsMainThread() {
    return s_onMainThread;
}

std::unique_ptr<EventsManage> EventsManage::instance;

// The delegated constructor zeroes method_ first, so the bytes beyond the pointer's size are equal
// in two handlers made from the same function and operator== can compare the whole array.
EventsManage::CommonEvent::CommonEvent(Function function) : CommonEvent(&InvokeFunction, nullptr) {
    std::memcpy(method_.data(), &function, sizeof function);
}

void EventsManage::CommonEvent::InvokeFunction(void*, const MethodBytes& bytes, const EventData& data) {
    Function function;
    std::memcpy(&function, bytes.data(), sizeof function);
    function(data);
}

bool EventsManage::CommonEvent::operator==(const CommonEvent& other) const {
    return invoke_ == other.invoke_ && target_ == other.target_ && method_ == other.method_;
}

EventsManage* EventsManage::GetInstance() {
    static std::once_flag once;
    std::call_once(once, [] {
        instance.reset(new EventsManage());
        instance->Init();
    });
    return instance.get();
}

void EventsManage::Init() {
    for (int32_t key = 0; key < EventsKeyCount; ++key) AddDelegate(static_cast<EventsKey>(key));
}

void EventsManage::AddDelegate(EventsKey key) {
    // One do-nothing handler shared by every key, so a registered key's list is never empty.
    static const CommonEvent doNothing(&DoNothing);
    std::lock_guard guard(m_lock);
    m_dicEvents[static_cast<size_t>(key)] = std::make_shared<const HandlerList>(1, doNothing);
}

std::shared_ptr<const EventsManage::HandlerList> EventsManage::Lookup(EventsKey key) {
    const auto index = static_cast<int32_t>(key);
    // The signed index lets one range test reject negative keys as well as those at or past
    // EventsKeyCount.
    if (index < 0 || index >= EventsKeyCount) return nullptr;
    return m_dicEvents[static_cast<size_t>(index)];
}

void EventsManage::ReportUnknown(EventsKey key) {
    Debug::LogError("没有这个定义的事件:" + std::to_string(static_cast<int32_t>(key)));
}

void EventsManage::AttachEvent(EventsKey strEventKey, const CommonEvent& attachEvent) {
    {
        std::lock_guard guard(m_lock);
        if (auto list = Lookup(strEventKey)) {
            auto next = std::make_shared<HandlerList>(*list);
            next->push_back(attachEvent);
            Replace(static_cast<size_t>(strEventKey), std::move(next));
            return;
        }
    }
    ReportUnknown(strEventKey);
}

void EventsManage::DetachEvent(EventsKey strEventKey, const CommonEvent& attachEvent) {
    {
        std::lock_guard guard(m_lock);
        if (auto list = Lookup(strEventKey)) {
            auto last = std::find(list->rbegin(), list->rend(), attachEvent);
            if (last == list->rend()) return;
            auto next = std::make_shared<HandlerList>(*list);
            // Turns the reverse iterator into a forward index, valid in the copy because the order
            // is the same. With four entries and the match in the last, the distance to rend is 4,
            // so index 3 is erased.
            next->erase(next->begin() + (std::distance(last, list->rend()) - 1));
            Replace(static_cast<size_t>(strEventKey), std::move(next));
            return;
        }
    }
    ReportUnknown(strEventKey);
}

void EventsManage::Replace(size_t index, std::shared_ptr<const HandlerList> next) {
    // Must come before the overwrite, which could otherwise free the list a main-thread raise is
    // walking by plain reference, as when a handler detaches itself.
    if (m_raiseDepth > 0 && s_onMainThread) m_parked.push_back(m_dicEvents[index]);
    m_dicEvents[index] = std::move(next);
}

void EventsManage::DropParked() {
    // Only the main thread touches the parked lists, so no lock is needed here.
    m_parked.clear();
}

void EventsManage::RaiseOffMainThread(EventsKey key, const EventData& param) {
    std::shared_ptr<const HandlerList> list;
    {
        std::lock_guard guard(m_lock);
        list = Lookup(key);
    }
    if (!list) {
        ReportUnknown(key);
        return;
    }
    // The local shared pointer keeps this list alive if the key's list is replaced meanwhile. The
    // non-recursive lock is already released, so a handler may itself attach or detach.
    for (const CommonEvent& handler : *list) handler(param);
}

std::string EventsManage::Text(const EventData& data) {
    if (const auto* text = std::get_if<std::string>(&data)) return *text;
    if (const auto* number = std::get_if<int32_t>(&data)) return std::to_string(*number);
    return {};
}

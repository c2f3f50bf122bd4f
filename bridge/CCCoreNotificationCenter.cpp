// The notification bridge: registrations, delivery by the poster's queue, copies of asynchronous payloads.
#include "bridge/CCCoreNotificationCenter.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bridge/CCCore.h"
#include "bridge/CCDivurur.h"
#include "engine/model/CMJumpFollowUpInfo.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/ICSJumper.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/sqlexec/QueryStatementInfo.h"
#include "platform/dispatch/OperationQueue.h"

namespace {

// What the user information of an event is, for the events an asynchronous observer may register for.
enum class Payload { Text, Int32, QueryStatement, Jump, Bool };

const std::unordered_map<std::string, Payload>& payloads() {
    static const std::unordered_map<std::string, Payload> table{
        {CSNotificationName::UIPopError, Payload::Text},
        {CSNotificationName::UIPopMessage, Payload::Text},
        {CSNotificationName::CMFormQueryMessageFound, Payload::Text},
        {CSNotificationName::CSOperationBegin, Payload::Text},
        {CSNotificationName::CSOperationEnd, Payload::Text},
        {CSNotificationName::CMServerOpenConnectionError, Payload::Text},
        {CSNotificationName::ContextObjectListFetched, Payload::Int32},
        {CSNotificationName::ProjectObjectListFetched, Payload::Int32},
        {CSNotificationName::ServerObjectListFetched, Payload::Int32},
        {CSNotificationName::CatalogObjectListFetched, Payload::Int32},
        {CSNotificationName::SchemaObjectListFetched, Payload::Int32},
        {CSNotificationName::CMFormQueryStarted, Payload::QueryStatement},
        {CSNotificationName::CMFormQueryFinished, Payload::QueryStatement},
        {CSNotificationName::JumpOpenFormForObject, Payload::Jump},
        {CSNotificationName::RecoveryCenterAutoSaved, Payload::Bool},
        {CSNotificationName::RecoveryCenterRecovered, Payload::Bool},
    };
    return table;
}

struct QueryStatementCopy {
    QueryStatementInfo info;
    std::string sql;
    std::string message;
};

// The receiver takes the follow-up by setting the pointer to null; what is left is freed with the copy.
struct JumpCopy {
    JumpOpenFormInfo info;
    ~JumpCopy() { delete info.followUpInfo; }
};

// A copy of the poster's user information that lives as long as the delivery holding it; `pointer` is what the
// observer gets. A null user information stays null.
std::shared_ptr<void> copyPayload(Payload kind, void* source, void*& pointer) {
    pointer = nullptr;
    if (source == nullptr) return nullptr;
    switch (kind) {
        case Payload::Text: {
            auto text = std::make_shared<std::string>(static_cast<const char*>(source));
            pointer = text->data();
            return text;
        }
        case Payload::Int32: {
            auto value = std::make_shared<std::int32_t>(*static_cast<const std::int32_t*>(source));
            pointer = value.get();
            return value;
        }
        case Payload::QueryStatement: {
            const auto& original = *static_cast<const QueryStatementInfo*>(source);
            auto copy = std::make_shared<QueryStatementCopy>();
            copy->info = original;
            copy->sql = original.sql != nullptr ? original.sql : "";
            copy->message = original.message != nullptr ? original.message : "";
            copy->info.sql = copy->sql.c_str();
            copy->info.message = copy->message.c_str();
            pointer = &copy->info;
            return copy;
        }
        case Payload::Jump: {
            const auto& original = *static_cast<const JumpOpenFormInfo*>(source);
            auto copy = std::make_shared<JumpCopy>();
            copy->info = original;
            copy->info.followUpInfo = original.followUpInfo != nullptr ? original.followUpInfo->clone() : nullptr;
            pointer = &copy->info;
            return copy;
        }
        case Payload::Bool: {
            auto value = std::make_shared<bool>(*static_cast<const bool*>(source));
            pointer = value.get();
            return value;
        }
    }
    return nullptr;
}

// Asynchronous deliveries posted from a thread without a queue each go to this pool, not ordered among themselves.
dispatch::OperationQueue* looseQueue() {
    static dispatch::OperationQueue* queue = new dispatch::OperationQueue(16);  // kept for the process
    return queue;
}

}  // namespace

class CCCoreNotificationCenter::Registration {
public:
    std::string name;
    std::weak_ptr<void> observer;
    const void* key = nullptr;
    void* subject = nullptr;
    CCCoreNotificationHandler handler;
    bool async = false;
    Payload payload = Payload::Text;
    ICSObserver* handle = nullptr;

    // The engine centre's callback, on the posting thread.
    void deliver(const std::shared_ptr<Registration>& self, std::string eventName, void* eventSubject,
                 void* userInfo) {
        if (async) {
            void* pointer = nullptr;
            std::shared_ptr<void> copy = copyPayload(payload, userInfo, pointer);
            dispatch::OperationQueue* queue = dispatch::OperationQueue::currentQueue();
            if (queue == nullptr) queue = looseQueue();
            queue->addOperation([self, note = CCCoreNotification{std::move(eventName), eventSubject, pointer},
                                 copy = std::move(copy)] { self->run(note); });
            return;
        }
        const CCCoreNotification note{std::move(eventName), eventSubject, userInfo};
        if (dispatch::OperationQueue::currentQueue() != nullptr) {
            run(note);
            return;
        }
        // A plain engine thread: the observer runs on a queue while the poster waits. The queue thread speaks for
        // the poster's delivery, so the observer may remove itself there.
        const CSNotificationDelivery::Running running = CSNotificationDelivery::running();
        dispatch::OperationQueue queue(1);
        queue.addOperation([&] {
            CSNotificationDelivery::Adopt adopt(running);
            run(note);
        });
        queue.waitUntilAllOperationsAreFinished();
    }

    // Ends the registration: returns when no delivery of it runs on another thread, and lets none start.
    void close() {
        std::unique_lock lock(m_mutex);
        m_closed = true;
        const auto here = static_cast<int>(std::count(runningHere().begin(), runningHere().end(), this));
        m_idle.wait(lock, [&] { return m_running <= here; });
    }

private:
    void run(const CCCoreNotification& note) {
        {
            std::lock_guard lock(m_mutex);
            if (m_closed) return;
            ++m_running;
        }
        runningHere().push_back(this);
        struct Leave {
            Registration& registration;
            ~Leave() {
                runningHere().pop_back();
                {
                    std::lock_guard lock(registration.m_mutex);
                    --registration.m_running;
                }
                registration.m_idle.notify_all();
            }
        } leave{*this};
        std::shared_ptr<void> alive = observer.lock();
        if (alive && handler) handler(note);
    }

    static std::vector<const Registration*>& runningHere() {
        thread_local std::vector<const Registration*> running;
        return running;
    }

    std::mutex m_mutex;
    std::condition_variable m_idle;
    bool m_closed = false;
    int m_running = 0;
};

CCCoreNotificationCenter& CCCoreNotificationCenter::defaultCenter() {
    static CCCoreNotificationCenter* center = new CCCoreNotificationCenter(CCCore::backend());  // never freed
    return *center;
}

CCCoreNotificationCenter::CCCoreNotificationCenter(CCDivurur* controller) : m_controller(controller) {}

CCCoreNotificationCenter::~CCCoreNotificationCenter() {
    removeWhere([](const Registration&) { return true; }, false);
}

bool CCCoreNotificationCenter::acceptsAsynchronous(const std::string& name) { return payloads().contains(name); }

void CCCoreNotificationCenter::addObserver(const std::shared_ptr<void>& observer, CCCoreNotificationHandler handler,
                                           const std::string& name, void* subject) {
    addObserver(observer, std::move(handler), name, subject, false);
}

bool CCCoreNotificationCenter::addObserver(const std::shared_ptr<void>& observer, CCCoreNotificationHandler handler,
                                           const std::string& name, void* subject, bool async) {
    auto registration = std::make_shared<Registration>();
    if (async) {
        auto found = payloads().find(name);
        if (found == payloads().end()) return false;
        registration->payload = found->second;
    }
    registration->name = name;
    registration->observer = observer;
    registration->key = observer.get();
    registration->subject = subject;
    registration->handler = std::move(handler);
    registration->async = async;
    // The engine's registration keeps the record alive until it is removed.
    registration->handle =
        m_controller->addObserver(name, subject, [registration](std::string event, void* posted, void* userInfo) {
            registration->deliver(registration, std::move(event), posted, userInfo);
        });
    std::lock_guard lock(m_mutex);
    m_observers.emplace(m_nextRegistration++, registration);
    return true;
}

void CCCoreNotificationCenter::removeObserver(const void* observer) {
    removeWhere([observer](const Registration& r) { return r.key == observer; }, false);
}

void CCCoreNotificationCenter::removeObserver(const void* observer, const char* name, void* subject) {
    if (name == nullptr) return;
    const std::string wanted(name);
    removeWhere(
        [&](const Registration& r) {
            return r.key == observer && r.name == wanted && (subject == nullptr || r.subject == subject);
        },
        subject != nullptr);
}

void CCCoreNotificationCenter::removeWhere(const std::function<bool(const Registration&)>& match, bool firstOnly) {
    std::vector<std::shared_ptr<Registration>> removed;
    {
        std::lock_guard lock(m_mutex);
        for (auto entry = m_observers.begin(); entry != m_observers.end();) {
            if (!match(*entry->second)) {
                ++entry;
                continue;
            }
            removed.push_back(entry->second);
            entry = m_observers.erase(entry);
            if (firstOnly) break;
        }
    }
    // Outside the centre's lock: the engine's removal waits for running deliveries, whose observers may call here.
    for (const auto& registration : removed) {
        m_controller->removeObserver(registration->handle);
        registration->handle = nullptr;
        registration->close();
    }
}

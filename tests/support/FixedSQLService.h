// A test SQL service: every service made through the application factory's SQL-service factory appends one fixed
// statement list, and the factory remembers what it was asked with (the parameter block, the object-type code and
// the objects whose statements were asked for). Install it for one test; when it is destroyed the engine's own
// service serves again.
#pragma once

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/accessors/ICSSQLService.h"
#include "engine/model/CMSQLGenParam.h"
#include "engine/sqlexec/CSSQLService.h"
#include "engine/runtime/ICSAppFactory.h"
#include "engine/sqltext/CMSQLs.h"

namespace corelline::test {

class FixedSQLService {
public:
    struct Request {
        CMSQLGenParam param;        // a copy of the block the service was made with
        std::int32_t objectType = 0;
        std::vector<CMObject*> objects;  // the objects of obtainCreateSQLs, in call order
        bool readLocked = true;           // every accessor was locked when the statements were asked for
    };

    FixedSQLService(ICSAppFactory* app, CMSQLs statements) : app_(app), statements_(std::move(statements)) {
        app_->getSQLServiceFactory()->setServiceMaker(
            [this](std::unique_ptr<CMSQLGenParam> param, std::int32_t objectType) -> ICSSQLService* {
                std::size_t index = 0;
                {
                    std::lock_guard guard(lock_);
                    requests_.push_back(Request{*param, objectType, {}, true});
                    index = requests_.size() - 1;
                }
                return new Service(this, index, std::move(param));
            });
    }
    // The engine's own service serves again.
    ~FixedSQLService() { CSSQLService::install(app_); }
    FixedSQLService(const FixedSQLService&) = delete;
    FixedSQLService& operator=(const FixedSQLService&) = delete;

    std::vector<Request> requests() const {
        std::lock_guard guard(lock_);
        return requests_;
    }
    // How many services made by the factory are still alive.
    int liveServices() const {
        std::lock_guard guard(lock_);
        return live_;
    }

private:
    class Service final : public ICSSQLService {
    public:
        Service(FixedSQLService* owner, std::size_t index, std::unique_ptr<CMSQLGenParam> param)
            : owner_(owner), index_(index), param_(std::move(param)) {
            std::lock_guard guard(owner_->lock_);
            ++owner_->live_;
        }
        ~Service() override {
            std::lock_guard guard(owner_->lock_);
            --owner_->live_;
        }
        std::int32_t obtainCreateSQLs(ICSPropertyAccessor* object, CMSQLs& sqls) override {
            std::lock_guard guard(owner_->lock_);
            Request& request = owner_->requests_[index_];
            request.objects.push_back(object != nullptr ? object->getAccessedObject() : nullptr);
            if (object == nullptr || !object->isLocked()) request.readLocked = false;
            sqls.append(owner_->statements_);
            return 0;
        }
        // Only creation is served; the other operations write nothing.
        std::int32_t obtainAlterSQLs(ICSPropertyAccessor*, ICSPropertyAccessor*, CMSQLs&) override { return 0; }
        std::int32_t obtainDropSQL(ICSPropertyAccessor*, CMSQLs&) override { return 0; }
        std::int32_t obtainRenameSQL(ICSPropertyAccessor*, CMSQLs&) override { return 0; }
        std::int32_t obtainDropSQLs(const std::vector<CMBase*>&, CMSQLs&) override { return 0; }
        std::int32_t obtainDDLType(ICSPropertyAccessor*, ICSPropertyAccessor*) override { return 0; }

    private:
        FixedSQLService* owner_;
        std::size_t index_;
        std::unique_ptr<CMSQLGenParam> param_;
    };

    ICSAppFactory* app_;
    CMSQLs statements_;
    mutable std::mutex lock_;
    std::vector<Request> requests_;
    int live_ = 0;
};

}  // namespace corelline::test

// The profile manager: the engine form behind the window that lists a tool's saved profiles, the factory that
// makes it by form kind, and the property accessor through which the window reads and edits the listed records.
#pragma once

#include <cstdint>

#include "engine/accessors/CSPropertyAccessor.h"
#include "engine/model/ICSForm.h"
#include "engine/runtime/CSMakerRegistry.h"
#include "engine/runtime/ICSAppFactory.h"

class CMJobInfo;
class CMObject;
class CMProfileManagerForm;

// The engine form of a tool's profile manager; the tools' forms implement it.
class ICSProfileManagerForm : public virtual ICSForm {
public:
    // Lists the tool's saved profiles into the model's records: 0, or an error number of the error centre.
    virtual std::int32_t fetchProfiles() = 0;
    // Deletes the profile of the record at the row with its file and, once that succeeded, the record: 0, or an
    // error number of the error centre.
    virtual std::int32_t deleteProfileAt(std::int32_t row) = 0;
};

// Makes a tool's profile manager form for the object it works for and the job information; owned by the caller.
using CSProfileManagerFormMaker = ICSProfileManagerForm* (*)(ICSAppFactory* appFactory, CMObject* object,
                                                             CMJobInfo* jobInfo);

// `create` makes the profile manager form of a form kind (20 data synchronization, 22 data transfer, 56 dump,
// 58 restore, 60 import and 62 export of the document database, 73 structure synchronization), owned by the
// caller; null for any other kind or a tool whose form is not part of this build.
class ICSProfileManagerFormFactory : public ICSFactory {
public:
    virtual ICSProfileManagerForm* create(std::int32_t formKind, CMObject* object, CMJobInfo* jobInfo) = 0;
    // Each tool registers its form for its kind when it is built in; a null maker stops serving the kind.
    virtual void registerForm(std::int32_t formKind, CSProfileManagerFormMaker maker) = 0;
};

class CSProfileManagerFormFactory final : public ICSProfileManagerFormFactory {
public:
    explicit CSProfileManagerFormFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}

    ICSProfileManagerForm* create(std::int32_t formKind, CMObject* object, CMJobInfo* jobInfo) override;
    void registerForm(std::int32_t formKind, CSProfileManagerFormMaker maker) override;

private:
    ICSAppFactory* m_appFactory;  // not owned
    CSMakerRegistry<CSProfileManagerFormMaker> m_makers;
};

// CMProfileManagerForm's records by property id; the index selects the record and must lie below the record count
// (std::out_of_range otherwise). An id that is not of the operation's kind reads as empty and ignores writes. The
// time value (id 18) passes through the unsigned 64-bit operations bit for bit. The list count answers the number
// of records for the ids 0, 1, 3, 5 to 8, 11 to 14, 21, 22 and 24.
class CSProfileManagerFormPropertyAccessor : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

    bool getBool(std::int32_t id, std::int32_t index) override;
    std::string getString(std::int32_t id, std::int32_t index) override;
    std::int32_t getInt(std::int32_t id, std::int32_t index) override;
    std::uint64_t getUInt64(std::int32_t id, std::int32_t index) override;
    std::int32_t getCount(std::int32_t id) override;
    void setBool(std::int32_t id, bool value, std::int32_t index) override;
    void setString(std::int32_t id, const std::string& value, std::int32_t index) override;
    void setInt(std::int32_t id, std::int32_t value, std::int32_t index) override;
    void setUInt64(std::int32_t id, std::uint64_t value, std::int32_t index) override;

private:
    CMProfileManagerForm& form() const;
};

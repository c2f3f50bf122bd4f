// The base object namer. Kinds whose copies must not clash with other objects derive from it and say where the
// used names come from (collectModelNames, collectServerNames); the numbering and the name check are shared.
#pragma once

#include <initializer_list>

#include "engine/runtime/ICSObjectNamer.h"

class CMObject;

class CSObjectNamer : public ICSObjectNamer {
public:
    explicit CSObjectNamer(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ~CSObjectNamer() override = default;

    std::int32_t generateUniqueName(CMBase* object, const std::string& separator, CMBase* container, bool fromServer,
                                    std::string& outName) override;
    std::string makeUniqueName(const std::string& baseName, const std::string& separator,
                               const CSUsedNames& usedNames) override;
    bool isNameAvailable(CMBase* object, CMBase* container) override;
    void collectModelNames(CSUsedNames&, CMBase*) override {}
    std::int32_t collectServerNames(CSUsedNames&, CMBase*) override { return 0; }

    // Runs the statement over a connection of its own on a session for the container (the server's kind and the
    // container's database) and adds the first column of every row. 0, or the status of the failed session or
    // statement with the set left as it was.
    std::int32_t collectNamesBySQL(CSUsedNames& usedNames, CMBase* container, const std::string& sql);

    // Adds the name of every member of each list property of the holder, each list read under a read lock of the
    // holder's accessor that is released after the list. Nothing for a null holder.
    void collectListNames(CSUsedNames& usedNames, CMObject* holder, std::initializer_list<std::int32_t> listProperties);

    // The object's name, read under its accessor's read lock.
    std::string readObjectName(CMBase* object);

    // The plain namer of code 527, owned by the caller.
    static ICSObjectNamer* make(ICSAppFactory* appFactory, std::int32_t objectType);

protected:
    ICSAppFactory* m_appFactory;  // not owned
};

// The connection designer's prepare form: a saved connection (a server model of one database kind) created,
// edited or duplicated inside its project.
#pragma once

#include <cstdint>

#include "engine/designforms/CSPrepareForm.h"

class CMServer;

class CSPrepareFormConn final : public CSPrepareForm {
public:
    CSPrepareFormConn(ICSAppFactory* appFactory, CMContext* context, std::int32_t databaseKind);
    // The PostgreSQL connection designer's form (database kind 2).
    static CSPrepareForm* make(ICSAppFactory* appFactory, CMContext* context);

    // The base's steps; a model that keeps a custom database list then gets the connection's list, whatever the
    // base answered (101 included).
    std::int32_t prepareExisting(ICSForm* form, CMBase* object) override;
    // Nothing is fetched: the project announces its changed connection list, the connection is found again by
    // kind and name, and the custom database list is copied anew. Always 0.
    std::int32_t reprepareAfterSave(ICSForm* form, bool rebuild) override;
    // The editing object becomes a copy of the source, name kept.
    void _prepareDuplicateFromSource(ICSForm* form, CMBase* source) override;
    // A new connection keeps the server model's own defaults.
    void _initNewObject(CMBase*) override {}
    CMBase* newObject(CMBase* parent) override;
    // The nearest project.
    CMBase* obtainParentHolder(CMBase* object) override;
    // The project's first connection of the form's database kind named exactly like the editing object.
    CMBase* findDesignedObject(CMBase* holder, CMDesignForm* model) override;

    std::int32_t databaseKind() const { return m_databaseKind; }

private:
    // The model's custom database list becomes copies of the editing connection's settings entries; entries it held
    // go to the garbage centre, so the list never repeats an entry and never shares one with the settings.
    void copyCustomDbList(CMDesignForm* model);

    std::int32_t m_databaseKind;
};

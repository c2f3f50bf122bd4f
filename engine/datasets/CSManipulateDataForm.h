// The manipulate-data form of a data grid and its factory.
#pragma once

#include <cstdint>

#include "engine/datasets/ICSManipulateDataForm.h"

class CMServer;
class ICSConnFactory;
class ICSDataset;
class ICSDatasetFactory;
class ICSObjectConnActionFactory;

// Made for one call and deleted after it. The dataset keeps the pending edits and the caller keeps the session;
// the form owns nothing. The server of the form is the nearest server at or above its object.
class CSManipulateDataForm : public virtual ICSManipulateDataForm {
public:
    CSManipulateDataForm(ICSAppFactory* appFactory, CMContext* context, CMObject* object, CMDataset* dataset);
    ~CSManipulateDataForm() override = default;
    CSManipulateDataForm(const CSManipulateDataForm&) = delete;
    CSManipulateDataForm& operator=(const CSManipulateDataForm&) = delete;

    void addRow() override;
    void deleteRow(std::int32_t row) override;
    void updateData(std::int32_t column, std::int32_t row, const void* data, std::uint64_t length) override;
    void updateData(std::int32_t column, std::int32_t row, const void* data, std::uint64_t length,
                    bool flag) override;
    void generateUUID(std::int32_t column, std::int32_t row) override;
    void setValueType(std::int32_t valueType, std::int32_t column, std::int32_t row) override;
    void cancelCell(std::int32_t column, std::int32_t row) override;
    void cancelAll() override;

    std::int32_t postAll(CMObject* table, CMConnSession* session) override;
    std::int32_t beginTransaction(CMConnSession*& session) override;
    std::int32_t commitTransaction(CMConnSession*& session) override;
    std::int32_t rollbackTransaction(CMConnSession*& session) override;
    bool isAutoBeginTransaction(CMObject* object) override;

private:
    CMServer* server() const;
    std::int32_t serverKind() const;
    // The dataset service of the form's server for one call; owned by the caller, null without a server kind
    // that has one.
    ICSDataset* makeDatasetService() const;
    // COMMIT or ROLLBACK, then the session goes back to its pool.
    std::int32_t endTransaction(CMConnSession*& session, bool commit);

    ICSAppFactory* m_appFactory;
    ICSObjectConnActionFactory* m_objectConnActionFactory;
    ICSConnFactory* m_connFactory;
    ICSDatasetFactory* m_datasetFactory;
    CMContext* m_context;
    CMDataset* m_dataset;
    CMObject* m_object;
};

class CSManipulateDataFormFactory final : public ICSManipulateDataFormFactory {
public:
    explicit CSManipulateDataFormFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSManipulateDataForm* createManipulateDataForm(CMContext* context, CMObject* object,
                                                    CMDataset* dataset) override;
    ICSManipulateDataForm* createDocumentManipulateDataForm(CMContext*, CMObject*, CMDataset*) override {
        return nullptr;
    }

private:
    ICSAppFactory* m_appFactory;  // not owned
};

// The manipulate-data form: carries a data grid's edits into the rows of its dataset, posts them to the server and
// begins, commits and rolls back a manual transaction on the grid's session.
#pragma once

#include <cstdint>

#include "engine/runtime/ICSAppFactory.h"

class CMConnSession;
class CMContext;
class CMDataset;
class CMObject;

// Row and column indexes count from 0; codes are 0 or an error number of the error centre. The edit operations
// change only the dataset; nothing reaches the server before postAll.
class ICSManipulateDataForm {
public:
    virtual ~ICSManipulateDataForm() = default;

    virtual void addRow() = 0;
    virtual void deleteRow(std::int32_t row) = 0;
    virtual void updateData(std::int32_t column, std::int32_t row, const void* data, std::uint64_t length) = 0;
    // The same edit; the flag is not used.
    virtual void updateData(std::int32_t column, std::int32_t row, const void* data, std::uint64_t length,
                            bool flag) = 0;
    // Puts a new UUID into a UUID cell of an editable dataset; anything else is left alone.
    virtual void generateUUID(std::int32_t column, std::int32_t row) = 0;
    // Changes nothing.
    virtual void setValueType(std::int32_t valueType, std::int32_t column, std::int32_t row) = 0;
    virtual void cancelCell(std::int32_t column, std::int32_t row) = 0;
    virtual void cancelAll() = 0;

    // Writes every pending edit of the dataset into the table through the session.
    virtual std::int32_t postAll(CMObject* table, CMConnSession* session) = 0;
    // With no session given, obtains one for the form's object and begins a transaction on it; the session is
    // handed back in the variable even when BEGIN fails, for the caller to release.
    virtual std::int32_t beginTransaction(CMConnSession*& session) = 0;
    // Ends the transaction, releases the session and sets the variable to null.
    virtual std::int32_t commitTransaction(CMConnSession*& session) = 0;
    virtual std::int32_t rollbackTransaction(CMConnSession*& session) = 0;
    // Whether edits begin a transaction by themselves, as the options of the object's context say.
    virtual bool isAutoBeginTransaction(CMObject* object) = 0;
};

class ICSManipulateDataFormFactory : public ICSFactory {
public:
    // The object is the shown table or the nearest holder at or above it; nothing handed in is owned. The form
    // belongs to the caller.
    virtual ICSManipulateDataForm* createManipulateDataForm(CMContext* context, CMObject* object,
                                                            CMDataset* dataset) = 0;
    // No form of this kind exists for document databases; always null.
    virtual ICSManipulateDataForm* createDocumentManipulateDataForm(CMContext* context, CMObject* object,
                                                                    CMDataset* dataset) = 0;
};

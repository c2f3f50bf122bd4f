// The SQLite statement splitter: a statement ends at every ";" except inside the BEGIN ... END body of a
// CREATE TRIGGER statement.
#pragma once

#include "engine/sqlparse/NSplitter.h"

class NSplitterSQLite final : public NSplitter {
public:
    NSplitterSQLite() = default;
    ~NSplitterSQLite() override = default;

    void split(const char* text, std::int64_t len, std::int64_t start) override;

    void onWord(const char* word, std::int64_t length);
    bool isInTriggerBody() const { return m_triggerBody; }
    bool isInDmlStatement() const { return m_dml; }
    void setInDmlStatement(bool flag) { m_dml = flag; }

private:
    int m_wordState = 0;
    bool m_triggerBody = false;
    bool m_dml = false;
};

// What the generators of list elements share: a nested generator that writes only its element's text inside the
// parent's statement, the decision whether an element names a column or holds an expression, the COLLATE and
// operator-class tail of a key element, and the checks of the words that index and key texts take as stored.
#pragma once

#include <optional>
#include <string>

#include "engine/sqlgen/CSSQLGenerator.h"

class CMTable_PGSQL;

// A nested generator whose element exists only inside its parent's statement: its definition is one text in the
// create list, untagged, and adding, changing, renaming or dropping the element writes nothing of its own.
class CSElementSQLGenerator : public CSNestedSQLGenerator {
public:
    using CSNestedSQLGenerator::CSNestedSQLGenerator;

    // The element text; nothing for an object of another kind or a refused element.
    void obtainDefinitionSQL(CMBase* object, CMBase* target, const CSPropertySet& properties,
                             const CSNestedResults& nested, CMSQLs& output) final;
    void obtainAddSQL(CMBase*, CMBase*, const CSPropertySet&, const CSNestedResults&, CMSQLs&) override {}
    void obtainAlterSQLs(CMBase*, CMBase*, const CSPropertySet&, const CSNestedResults&, CMSQLs&) override {}
    void obtainRenameSQL(CMBase*, CMBase*, const CSPropertySet&, const CSNestedResults&, CMSQLs&) override {}
    void obtainDropSQL(CMBase*, CMSQLs&) override {}

protected:
    // The text of the element; nothing when the object is of another kind or the element is refused.
    virtual std::optional<std::string> elementText(CMBase* object, const CSPropertySet& properties) = 0;

    // The element text as a column name (quoted) or as an expression (as stored). Without a table the text counts
    // as a column; with one it is a column only when a field of the table has exactly that name.
    std::string columnOrExpression(const std::string& text, const CMTable_PGSQL* table) const;
    // " COLLATE " with the collation [schema (4) "."] name (3) when either is in the set, then " " and the operator
    // class [schema (6) "."] name when 5 is in the set. Index columns and partition keys number these alike.
    std::string collationAndClass(const std::string& collation, const std::string& collationSchema,
                                  const std::string& operatorClass, const std::string& operatorClassSchema,
                                  const CSPropertySet& properties) const;
    // Whether sort and nulls order texts are words PostgreSQL knows ("ASC"/"DESC", "NULLS FIRST"/"NULLS LAST",
    // any case) or empty; refuses the element otherwise.
    bool checkOrderWords(const std::string& what, const std::string& sortOrder, const std::string& nullsOrder,
                         const CSPropertySet& properties);
};

// The storage parameters that indexes and exclusion constraints write as stored words: the lower-case form of an
// allowed value (an empty text stays empty), or nothing when the text is no such value.
std::optional<std::string> bufferingWord(const std::string& stored);
std::optional<std::string> fastUpdateWord(const std::string& stored);
// Whether the text is a bare operator name: one or more of the characters PostgreSQL builds operators from.
bool isOperatorName(const std::string& text);

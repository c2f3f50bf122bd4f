// CMTypeEnum_PGSQL: an enum type (code 519) with its labels in the enum's sort order, which is the order of its
// values.
#pragma once

#include <cstdint>
#include <string>

#include "engine/model/CMStringList.h"
#include "engine/model/CMTypeBase_PGSQL.h"

class CMTypeEnum_PGSQL : public CMTypeBase_PGSQL {
public:
    // The labels take id 37 of the enum's accessor; the ids CMType_PGSQL gives from 37 on move up by one there.
    enum EnumProperty : int { PropLabels = 37 };

    CMTypeEnum_PGSQL();
    // Code, names, parent link, virtual group, every member and a label list of its own.
    CMTypeEnum_PGSQL* copy() const override;

    const CMStringList& getLabels() const { return labels_; }
    // The labels themselves, for the property accessor's list edits.
    CMStringList& mutableLabels() { return labels_; }
    void addLabel(const std::string& label) { labels_.addValue(label); }
    // Before the label at the index; an index at or beyond the count (or a negative one) appends.
    void insertLabel(const std::string& label, std::int64_t index) { labels_.insertValue(label, index); }
    // The later labels move up; an index outside the list changes nothing and answers false.
    bool removeLabelAt(std::int64_t index) { return labels_.removeValueAt(index); }
    void clearLabels() { labels_.clearValues(); }

protected:
    CMTypeEnum_PGSQL(const CMTypeEnum_PGSQL& other) = default;

private:
    CMStringList labels_;
};

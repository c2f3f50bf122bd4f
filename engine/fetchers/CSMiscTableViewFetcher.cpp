#include "engine/fetchers/CSMiscTableViewFetcher.h"

#include "engine/model/CMDataset.h"
#include "engine/model/CMDatasetField.h"
#include "engine/runtime/NumberText.h"

bool CSMiscTableViewFetcher::hasCachedInfo(CMBase*, CMMiscInfo kind, STMiscParams*) {
    return (kind >= 6 && kind <= 10) || kind == 46 || kind == 92 || (kind >= 143 && kind <= 145) || kind == 199 ||
           kind == 200;
}

std::int32_t CSMiscTableViewFetcher::obtainFromCache(CMBase* object, CMMiscInfo kind, STMiscParams* params,
                                                     CSMiscResultList& list) {
    switch (kind) {
        case 6: case 46: case 92: case 199:
            return obtainFieldEnumValues(object, params, list);
        case 7:
            return obtainSortOrders(object, params, list);
        case 8: case 143: case 200:
            return obtainFilterCriteria(object, params, list);
        case 9: case 144:
            return obtainFilterFieldTypes(object, params, list);
        case 10:
            return obtainFilterConnectors(object, params, list);
        case 145:
            return obtainFilterValueTypes(object, params, list);
        default:
            return 0;
    }
}

void CSMiscTableViewFetcher::appendFilterCriteria(CSMiscResultList& list, bool caseInsensitiveForms) {
    list.insert(list.end(), {{" = ", 0}, {" != ", 1}, {" < ", 2}, {" <= ", 3}, {" > ", 4}, {" >= ", 5}});
    struct Word {
        const char* text;
        std::int64_t code;
    };
    static constexpr Word kWords[] = {
        {"contains", 6},       {"contains (case insensitive)", 7},
        {"does not contain", 8}, {"does not contain (case insensitive)", 9},
        {"begin with", 10},    {"does not begin with", 11},
        {"end with", 12},      {"does not end with", 13},
        {"is null", 14},       {"is not null", 15},
        {"is empty", 16},      {"is not empty", 17},
        {"is between", 18},    {"is not between", 19},
        {"is in list", 20},    {"is not in list", 21},
    };
    for (const Word& word : kWords) {
        if (!caseInsensitiveForms && (word.code == 7 || word.code == 9)) continue;
        list.push_back({localizeString(word.text), word.code});
    }
    list.push_back({"[" + localizeString("Custom") + "]", 102});
}

std::int32_t CSMiscTableViewFetcher::obtainFilterCriteria(CMBase*, STMiscParams*, CSMiscResultList& list) {
    appendFilterCriteria(list, false);
    return 0;
}

std::int32_t CSMiscTableViewFetcher::obtainFilterFieldTypes(CMBase*, STMiscParams*, CSMiscResultList&) { return 0; }

std::int32_t CSMiscTableViewFetcher::obtainFilterConnectors(CMBase*, STMiscParams*, CSMiscResultList& list) {
    list.insert(list.end(), {{"and", 0}, {"or", 1}});
    return 0;
}

std::int32_t CSMiscTableViewFetcher::obtainFilterValueTypes(CMBase*, STMiscParams*, CSMiscResultList&) { return 0; }

std::int32_t CSMiscTableViewFetcher::obtainSortOrders(CMBase*, STMiscParams*, CSMiscResultList& list) {
    list.insert(list.end(), {{"ASC", 1}, {"DESC", 2}});
    return 0;
}

std::int32_t CSMiscTableViewFetcher::obtainFieldEnumValues(CMBase*, STMiscParams*, CSMiscResultList&) { return 0; }

std::int32_t CSMiscTableViewFetcher_PGSQL::obtainFilterCriteria(CMBase*, STMiscParams*, CSMiscResultList& list) {
    appendFilterCriteria(list, true);
    return 0;
}

std::int32_t CSMiscTableViewFetcher_PGSQL::obtainFieldEnumValues(CMBase*, STMiscParams* params,
                                                                 CSMiscResultList& list) {
    if (params == nullptr || params->dataset == nullptr || params->columnIndex < 0) return 0;
    const CMDataset::FieldList& fields = params->dataset->getFields();
    if (static_cast<std::uint64_t>(params->columnIndex) >= fields.count()) return 0;
    const auto* field = dynamic_cast<const CMDatasetField_PGSQL*>(fields.at(static_cast<std::uint64_t>(params->columnIndex)));
    if (field == nullptr) return 0;
    std::int64_t position = 0;
    for (const std::string& label : field->enumLabels) list.push_back({label, position++});
    return 0;
}

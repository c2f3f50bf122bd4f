// Readers of the routine-header lists of a parse result.
#include "platform/routineparser/RoutineHeaderAccessors.h"

namespace {

constexpr int kPostgreSQL = 2;

const dparser_definition* definitionOf(const dparser_result* result) {
    return result != nullptr && result->databaseType == kPostgreSQL ? result->definition : nullptr;
}

template <class Node>
Node* nodeAt(Node* head, unsigned index) {
    for (; head != nullptr && index > 0; --index) {
        head = head->next;
    }
    return head;
}

}  // namespace

dparser_routine* dparserPrimaryRoutineAt(const dparser_result* result, unsigned index) {
    const dparser_definition* definition = definitionOf(result);
    return definition != nullptr ? nodeAt(definition->secondRoutines, index) : nullptr;
}

dparser_routine* dparserSecondaryRoutineAt(const dparser_result* result, unsigned index) {
    const dparser_definition* definition = definitionOf(result);
    return definition != nullptr ? nodeAt(definition->firstRoutines, index) : nullptr;
}

unsigned dparserItemCount(const dparser_result* result) {
    const dparser_definition* definition = definitionOf(result);
    return definition != nullptr ? definition->itemCount : 0;
}

dparser_item* dparserItemAt(const dparser_result* result, unsigned index) {
    const dparser_definition* definition = definitionOf(result);
    return definition != nullptr ? nodeAt(definition->items, index) : nullptr;
}

const char* dparserNodeName(const dparser_routine* node) { return node != nullptr ? node->name : nullptr; }
const char* dparserNodeParameterText(const dparser_routine* node) {
    return node != nullptr ? node->parameters : nullptr;
}
const char* dparserNodeExtraText(const dparser_routine* node) { return node != nullptr ? node->extra : nullptr; }
unsigned dparserNodeNumber(const dparser_routine* node) { return node != nullptr ? node->number : 0; }
const char* dparserItemName(const dparser_item* item) { return item != nullptr ? item->name : nullptr; }
const char* dparserItemType(const dparser_item* item) { return item != nullptr ? item->type : nullptr; }

// Plain, null-safe readers of the routine-header part of a routine parse result. Each answers only for a result
// read as a PostgreSQL text (leading integer 2).
#pragma once

#include "platform/routineparser/RoutineParser.h"

dparser_routine* dparserPrimaryRoutineAt(const dparser_result* result, unsigned index);
dparser_routine* dparserSecondaryRoutineAt(const dparser_result* result, unsigned index);
unsigned dparserItemCount(const dparser_result* result);
dparser_item* dparserItemAt(const dparser_result* result, unsigned index);

const char* dparserNodeName(const dparser_routine* node);
const char* dparserNodeParameterText(const dparser_routine* node);
const char* dparserNodeExtraText(const dparser_routine* node);
unsigned dparserNodeNumber(const dparser_routine* node);
const char* dparserItemName(const dparser_item* item);
const char* dparserItemType(const dparser_item* item);

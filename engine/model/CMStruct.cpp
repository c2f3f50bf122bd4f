// Record base: every typed reference answers null unless a record serves it.
#include "engine/model/CMStruct.h"

bool* CMStruct::getBoolRef(int, int) { return nullptr; }
std::string* CMStruct::getStringRef(int, int) { return nullptr; }
std::int32_t* CMStruct::getIntRef(int, int) { return nullptr; }
std::uint32_t* CMStruct::getUIntRef(int, int) { return nullptr; }
std::int64_t* CMStruct::getInt64Ref(int, int) { return nullptr; }
CMObject** CMStruct::getObjectRef(int, int) { return nullptr; }
std::vector<std::string>* CMStruct::getStringVectorRef(int, int) { return nullptr; }

// Record base: every typed reference answers null unless a record serves it.
#include "engine/model/CMStruct.h"

bool* CMStruct::getBoolRef(int, int) { return nullptr; }
std::string* CMStruct::getStringRef(int, int) { return nullptr; }
std::int32_t* CMStruct::getIntRef(int, int) { return nullptr; }
std::uint32_t* CMStruct::getUIntRef(int, int) { return nullptr; }
std::int64_t* CMStruct::getInt64Ref(int, int) { return nullptr; }
CMObject** CMStruct::getObjectRef(int, int) { return nullptr; }
std::vector<std::string>* CMStruct::getStringVectorRef(int, int) { return nullptr; }
std::uint8_t* CMStruct::getByteRef(int, int) { return nullptr; }
std::uint16_t* CMStruct::getUShortRef(int, int) { return nullptr; }
std::uint64_t* CMStruct::getUInt64Ref(int, int) { return nullptr; }
double* CMStruct::getDoubleRef(int, int) { return nullptr; }
CMBookmarkedPath* CMStruct::getDataRef(int, int) { return nullptr; }
std::set<std::int32_t>* CMStruct::getIntSetRef(int, int) { return nullptr; }
std::vector<CMObject*>* CMStruct::getObjectVectorRef(int, int) { return nullptr; }
bool CMStruct::ownsObjects(int) const { return false; }

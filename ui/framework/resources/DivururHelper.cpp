// The kind tables of the connection tree and the object list, each with its one reader.
#include "ui/framework/resources/DivururHelper.h"

#include "engine/model/CMServer.h"
#include "ui/kit/Strings.h"

#include <algorithm>
#include <array>
#include <limits>

namespace framework {
namespace {

constexpr int kNone = DivururHelper::kNone;
constexpr int kKinds = 9;  // database kinds 0 to 8 index the per-kind columns

// One node type: its object-type code per database kind (or one code for every kind), where such nodes live,
// and for which kinds it is a valid node whatever the parent.
struct NodeTypeRow {
    std::int64_t node;
    int anyKindCode;                      // the code for every kind, -99 when it depends on the kind
    std::array<int, kKinds> codeForKind;  // -99: none
    int oldServerCode;                    // PostgreSQL before 8.1, for the one row that differs
    std::int64_t holder;                  // the holder for every kind not listed below
    std::array<std::int64_t, kKinds> holderForKind;  // 0: the holder above
    unsigned validKinds;                  // bit k: valid for kind k
    bool validForAll;
    bool validByParent;
};

constexpr NodeTypeRow kNodeTypes[] = {
    {1, -99, {-99, -99, -99, -99, -99, -99, -99, -99, -99}, -99, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x000, false, false},  // "Project"
    {2, -99, {-99, -99, -99, -99, -99, -99, -99, -99, -99}, -99, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x000, false, false},  // "Server"
    {3, -99, {-99, -99, -99, -99, -99, -99, -99, -99, -99}, -99, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x000, false, false},  // "Database"
    {4, -99, {-99, -99, -99, -99, -99, -99, -99, -99, -99}, -99, 3, {0, 2, 3, 2, 2, 3, 2, 0, 2}, 0x000, false, false},  // "Schema"
    {5, -99, {-99, 470, 476, 472, 481, 482, 469, -99, 471}, -99, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x000, true, false},  // "Table"
    {6, -99, {-99, 541, 544, 543, 545, 546, 540, -99, 542}, -99, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x000, true, false},  // "rsView" (shown as the localized view name)
    {7, 270, {-99, -99, -99, -99, -99, -99, -99, -99, -99}, -99, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x000, true, false},  // "Model"
    {8, 377, {-99, -99, -99, -99, -99, -99, -99, -99, -99}, -99, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x000, false, true},  // "Query"
    {9, 401, {-99, -99, -99, -99, -99, -99, -99, -99, -99}, -99, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x000, true, false},  // "Batch Job"
    {10, -99, {-99, -99, 0, -99, -99, -99, -99, -99, -99}, -99, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x004, false, false},  // "Aggregate"
    {11, -99, {-99, -99, -99, -99, -99, 8, -99, -99, -99}, -99, 3, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x020, false, false},  // "Application Role"
    {12, -99, {-99, -99, -99, -99, -99, 9, -99, -99, -99}, -99, 3, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x020, false, false},  // "Assembly"
    {13, 15, {-99, -99, -99, -99, -99, -99, -99, -99, -99}, -99, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x056, false, false},  // "Backup"
    {14, -99, {-99, -99, -99, -99, -99, 14, -99, -99, -99}, -99, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x020, false, false},  // "Backup Device"
    {15, -99, {-99, -99, 20, -99, -99, -99, -99, -99, -99}, -99, 3, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x004, false, false},  // "Cast"
    {16, -99, {-99, -99, -99, -99, -99, -99, -99, -99, -99}, -99, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x000, false, false},  // (none)
    {17, -99, {-99, -99, 48, -99, -99, -99, -99, -99, -99}, -99, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x004, false, false},  // "Conversion"
    {18, -99, {-99, -99, -99, 58, -99, -99, -99, -99, -99}, -99, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x008, false, false},  // "Data Pump"
    {19, -99, {-99, -99, -99, 53, -99, -99, -99, -99, -99}, -99, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x008, false, false},  // "Database Link"
    {20, -99, {-99, -99, -99, -99, -99, 51, -99, -99, 392}, -99, 3, {0, 3, 3, 3, 3, 3, 3, 0, 4}, 0x120, false, false},  // "Database Role"
    {21, -99, {-99, -99, -99, -99, -99, 49, -99, -99, -99}, -99, 3, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x020, false, false},  // "Database Trigger"
    {22, -99, {-99, -99, -99, -99, -99, 50, -99, -99, 529}, -99, 3, {0, 3, 3, 3, 3, 3, 3, 0, 4}, 0x120, false, false},  // "Database User"
    {23, -99, {-99, -99, -99, -99, -99, -99, -99, -99, -99}, -99, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x000, false, false},  // (none)
    {24, -99, {-99, -99, -99, 101, -99, -99, -99, -99, -99}, -99, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x008, false, false},  // "Directory"
    {25, -99, {-99, -99, 103, -99, -99, -99, -99, -99, -99}, -99, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x004, false, false},  // "Domain"
    {26, -99, {-99, 107, -99, -99, -99, -99, 106, -99, -99}, -99, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x042, false, false},  // "Event"
    {27, -99, {-99, -99, -99, -99, -99, -99, -99, -99, -99}, -99, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x000, false, false},  // (none)
    {28, -99, {-99, -99, -99, -99, -99, -99, -99, -99, -99}, -99, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x000, false, false},  // (none)
    {29, -99, {-99, -99, 131, -99, -99, -99, -99, -99, -99}, -99, 3, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x004, false, false},  // "Foreign Server"
    {30, -99, {-99, -99, 130, -99, -99, -99, -99, -99, -99}, -99, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x000, false, false},  // "Foreign Data Wrapper"
    {31, -99, {-99, 136, 139, 138, -99, 140, 137, -99, 141}, -99, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x16e, false, false},  // "Function"
    {32, -99, {-99, -99, -99, -99, -99, -99, -99, -99, 146}, -99, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x100, false, false},  // "GridFS Bucket"
    {33, -99, {-99, -99, 149, -99, -99, -99, -99, -99, -99}, -99, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x004, false, false},  // "Group"
    {34, -99, {-99, -99, 226, 225, 227, 228, 223, -99, 229}, -99, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x000, true, false},  // "Index"
    {35, -99, {-99, -99, -99, 244, -99, -99, -99, -99, -99}, -99, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x008, false, false},  // "Java"
    {36, -99, {-99, -99, 256, -99, -99, -99, -99, -99, -99}, -99, 3, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x004, false, false},  // "Language"
    {37, -99, {-99, -99, -99, -99, -99, 257, -99, -99, -99}, -99, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x020, false, false},  // "Linked Server"
    {38, -99, {-99, -99, -99, -99, -99, 260, -99, -99, -99}, -99, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x020, false, false},  // "Login"
    {39, -99, {-99, -99, -99, -99, -99, -99, -99, -99, 263}, -99, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x100, false, false},  // "MapReduce"
    {40, -99, {-99, -99, 266, 265, -99, -99, -99, -99, -99}, -99, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x00c, false, false},  // "Materialized View"
    {41, -99, {-99, -99, -99, 267, -99, -99, -99, -99, -99}, -99, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x008, false, false},  // "Materialized View Log"
    {42, -99, {-99, -99, -99, 306, -99, -99, -99, -99, -99}, -99, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x008, false, false},  // "Package"
    {43, -99, {-99, -99, -99, -99, -99, -99, -99, -99, -99}, -99, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x000, false, false},  // "Package Body"
    {44, -99, {-99, -99, -99, -99, -99, 310, -99, -99, -99}, -99, 3, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x020, false, false},  // "Partition Function"
    {45, -99, {-99, -99, -99, -99, -99, 312, -99, -99, -99}, -99, 3, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x020, false, false},  // "Partition Scheme"
    {46, -99, {-99, -99, -99, -99, -99, -99, -99, -99, -99}, -99, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x000, false, false},  // (none)
    {47, -99, {-99, -99, -99, -99, -99, -99, -99, -99, -99}, -99, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x000, false, false},  // "Privilege Manager"
    {48, -99, {-99, -99, -99, -99, -99, -99, -99, -99, -99}, -99, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x056, false, false},  // "Profile"
    {49, -99, {-99, -99, -99, -99, -99, -99, -99, -99, -99}, -99, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x008, false, false},  // "Export Profile"
    {50, -99, {-99, -99, -99, -99, -99, -99, -99, -99, -99}, -99, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x00c, false, false},  // "Export Profile"
    {51, -99, {-99, -99, -99, -99, -99, -99, -99, -99, -99}, -99, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x000, false, true},  // "Export Profile"
    {52, -99, {-99, -99, -99, -99, -99, -99, -99, -99, -99}, -99, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x020, false, false},  // "Profile"
    {53, -99, {-99, -99, -99, -99, -99, -99, -99, -99, -99}, -99, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x000, true, false},  // "Export Profile"
    {54, -99, {-99, -99, -99, -99, -99, -99, -99, -99, -99}, -99, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x000, true, false},  // "Import Profile"
    {55, -99, {-99, -99, -99, -99, -99, -99, -99, -99, -99}, -99, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x000, true, false},  // "Export Profile"
    {56, -99, {-99, -99, -99, 375, -99, -99, -99, -99, -99}, -99, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x008, false, false},  // "Public Database Link"
    {57, -99, {-99, -99, -99, 376, -99, -99, -99, -99, -99}, -99, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x008, false, false},  // "Public Synonym"
    {58, -99, {-99, -99, -99, 385, -99, -99, -99, -99, -99}, -99, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x008, false, false},  // "Recycle Bin"
    {59, -99, {-99, 530, 395, 394, 533, 393, 530, -99, 392}, -99, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x14c, false, false},  // "Role"
    {60, -99, {-99, -99, 301, -99, -99, -99, -99, -99, -99}, -99, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x004, false, false},  // "Operator"
    {61, -99, {-99, -99, 303, -99, -99, -99, -99, -99, -99}, -99, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x004, false, false},  // "Operator Class"
    {62, -99, {-99, -99, 412, 411, -99, -99, -99, -99, -99}, -99, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x00c, false, false},  // "Sequence"
    {63, -99, {-99, -99, -99, -99, -99, 393, -99, -99, -99}, -99, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x020, false, false},  // "Server Role"
    {64, -99, {-99, -99, -99, -99, -99, 434, -99, -99, -99}, -99, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x020, false, false},  // "Server Trigger"
    {65, -99, {-99, -99, -99, -99, -99, 443, -99, -99, -99}, -99, 3, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x020, false, false},  // "Backup"
    {66, -99, {-99, -99, -99, 460, -99, 461, -99, -99, -99}, -99, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x028, false, false},  // "Synonym"
    {67, -99, {-99, -99, -99, -99, -99, -99, -99, -99, -99}, -99, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x000, false, false},  // (none)
    {68, -99, {-99, -99, 501, 500, -99, -99, -99, -99, -99}, -99, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x00c, false, false},  // "Tablespace"
    {69, -99, {-99, -99, 506, 505, 507, 508, 503, -99, -99}, -99, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x000, true, false},  // "Trigger"
    {70, -99, {-99, -99, 515, 510, -99, -99, -99, -99, -99}, -99, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x00c, false, false},  // "Type"
    {71, -99, {-99, -99, -99, -99, -99, -99, -99, -99, -99}, -99, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x000, false, false},  // "Type Body"
    {72, -99, {-99, -99, -99, -99, -99, -99, -99, -99, -99}, -99, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x000, false, false},  // (none)
    {73, -99, {-99, 530, 395, 531, 533, -99, 528, -99, 529}, 532, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x15e, false, false},  // "User"
    {74, -99, {-99, -99, -99, -99, -99, -99, -99, -99, -99}, -99, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x000, false, false},  // "Virtual Group"
    {75, -99, {-99, -99, -99, 549, -99, -99, -99, -99, -99}, -99, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x008, false, false},  // "XML Schema"
};

// Object-type codes (first..last) and their node type; codes in no range are tables (5).
struct ObjectRange {
    int first, last;
    std::int64_t node;
};

constexpr ObjectRange kObjectNodes[] = {
    {0, 0, 10},
    {8, 8, 11},
    {9, 9, 12},
    {14, 14, 14},
    {15, 15, 13},
    {20, 20, 15},
    {21, 22, 3},
    {48, 48, 17},
    {49, 49, 21},
    {50, 50, 22},
    {51, 51, 20},
    {53, 53, 19},
    {58, 58, 18},
    {101, 101, 24},
    {103, 103, 25},
    {106, 107, 26},
    {130, 130, 30},
    {131, 131, 29},
    {136, 141, 31},
    {146, 146, 32},
    {149, 149, 33},
    {223, 229, 34},
    {244, 244, 35},
    {256, 256, 36},
    {257, 257, 37},
    {260, 260, 38},
    {263, 263, 39},
    {265, 266, 40},
    {267, 267, 41},
    {270, 270, 7},
    {301, 301, 60},
    {303, 303, 61},
    {306, 306, 42},
    {307, 307, 43},
    {310, 310, 44},
    {312, 312, 45},
    {329, 334, 47},
    {362, 362, 48},
    {363, 363, 49},
    {366, 366, 50},
    {367, 367, 51},
    {368, 368, 52},
    {369, 369, 53},
    {370, 370, 54},
    {371, 371, 55},
    {372, 372, 1},
    {375, 375, 56},
    {376, 376, 57},
    {377, 377, 8},
    {385, 385, 58},
    {391, 391, 59},
    {392, 392, 20},
    {393, 393, 63},
    {394, 395, 59},
    {401, 401, 9},
    {402, 408, 4},
    {411, 412, 62},
    {413, 415, 2},
    {417, 421, 2},
    {434, 434, 64},
    {443, 443, 65},
    {460, 461, 66},
    {469, 472, 5},
    {476, 479, 5},
    {481, 482, 5},
    {483, 488, 67},
    {500, 501, 68},
    {503, 508, 69},
    {510, 510, 70},
    {511, 511, 71},
    {512, 512, 70},
    {514, 517, 70},
    {519, 521, 70},
    {528, 528, 73},
    {529, 529, 22},
    {530, 533, 73},
    {540, 546, 6},
    {547, 547, 74},
    {549, 549, 75},

};

// A run of object-type codes and a value, for the tables keyed by code alone.
struct CodeRun {
    int first, last;
    int value;
};

template <std::size_t N>
constexpr const CodeRun* findRun(const CodeRun (&runs)[N], int code) {
    for (const auto& run : runs)
        if (code >= run.first && code <= run.last) return &run;
    return nullptr;
}

template <std::size_t N>
constexpr int valueOrDefault(const CodeRun (&runs)[N], int code, int fallback) {
    const CodeRun* run = findRun(runs, code);
    return run != nullptr ? run->value : fallback;
}

// The database kind that owns each code.
constexpr CodeRun kKindOfCode[] = {
    // MySQL
    {107, 107, 1}, {136, 136, 1}, {224, 224, 1}, {332, 332, 1}, {404, 404, 1}, {415, 415, 1}, {470, 470, 1},
    {485, 485, 1}, {504, 504, 1}, {530, 530, 1}, {541, 541, 1},
    // PostgreSQL
    {0, 0, 2}, {20, 21, 2}, {48, 48, 2}, {103, 103, 2}, {130, 131, 2}, {139, 139, 2}, {149, 149, 2},
    {226, 226, 2}, {256, 256, 2}, {266, 266, 2}, {301, 301, 2}, {303, 303, 2}, {333, 333, 2}, {395, 395, 2},
    {406, 406, 2}, {412, 412, 2}, {418, 418, 2}, {476, 479, 2}, {487, 487, 2}, {501, 501, 2}, {506, 506, 2},
    {515, 517, 2}, {519, 521, 2}, {532, 532, 2}, {544, 544, 2},
    // Oracle
    {53, 53, 3}, {58, 58, 3}, {101, 101, 3}, {138, 138, 3}, {225, 225, 3}, {244, 244, 3}, {265, 265, 3},
    {267, 267, 3}, {306, 307, 3}, {334, 334, 3}, {375, 376, 3}, {385, 385, 3}, {394, 394, 3}, {405, 405, 3},
    {411, 411, 3}, {417, 417, 3}, {460, 460, 3}, {472, 475, 3}, {486, 486, 3}, {500, 500, 3}, {505, 505, 3},
    {510, 512, 3}, {514, 514, 3}, {531, 531, 3}, {543, 543, 3}, {549, 549, 3},
    // SQLite
    {227, 227, 4}, {407, 407, 4}, {419, 419, 4}, {481, 481, 4}, {488, 488, 4}, {507, 507, 4}, {533, 533, 4},
    {545, 545, 4},
    // SQL Server
    {8, 9, 5}, {14, 14, 5}, {22, 22, 5}, {49, 51, 5}, {140, 140, 5}, {228, 228, 5}, {257, 257, 5},
    {260, 260, 5}, {310, 310, 5}, {312, 312, 5}, {331, 331, 5}, {393, 393, 5}, {408, 408, 5}, {420, 420, 5},
    {434, 434, 5}, {443, 443, 5}, {461, 461, 5}, {482, 482, 5}, {484, 484, 5}, {508, 508, 5}, {546, 546, 5},
    // MariaDB
    {106, 106, 6}, {137, 137, 6}, {223, 223, 6}, {329, 329, 6}, {402, 402, 6}, {413, 413, 6}, {469, 469, 6},
    {483, 483, 6}, {503, 503, 6}, {528, 528, 6}, {540, 540, 6},
    // MongoDB
    {141, 141, 8}, {146, 146, 8}, {229, 229, 8}, {263, 263, 8}, {392, 392, 8}, {403, 403, 8}, {414, 414, 8},
    {471, 471, 8}, {529, 529, 8}, {542, 542, 8},
};

// The server class of each database kind; the project code for any other value.
constexpr CodeRun kServerOfKind[] = {{1, 1, 415}, {2, 2, 418}, {3, 3, 417}, {4, 4, 419}, {5, 5, 420}, {6, 6, 413}, {8, 8, 414}};

// Which nodes a server of some version does not have: NO when the version is at most `atMost` (or at least
// `atLeast`); the reason is shown to the person who asked for such a node.
struct VersionRule {
    std::int64_t node;
    int kind;
    int atMost;   // NO for versions up to this one, or
    int atLeast;  // NO for versions from this one on
    const char* reason;
};

constexpr int kNoBound = std::numeric_limits<int>::min();

constexpr VersionRule kVersionRules[] = {
    {6, 1, 50000, kNoBound, "View is supported starting from MySQL 5.0.1"},
    {12, 5, 8999999, kNoBound, "Assembly is supported starting from SQL Server 2005"},
    {18, 3, 99999, kNoBound, "Data Pump is supported starting from Oracle Database 10g release 1 (10.1)"},
    {20, 5, 8999999, kNoBound, "Database Trigger is supported starting from SQL Server 2005"},
    {21, 5, 8999999, kNoBound, "Database Trigger is supported starting from SQL Server 2005"},
    {26, 1, 50105, kNoBound, "Event is supported starting from MySQL 5.1.6"},
    {29, 2, 80399, kNoBound, "Foreign Server is not supported before PostgreSQL 8.4"},
    {31, 1, 50000, kNoBound, "Function is supported starting from MySQL 5.0.1"},
    {33, 2, kNoBound, 80100, nullptr},
    {73, 2, kNoBound, 80100, nullptr},
    {39, 2, 90299, kNoBound, "Materialized View is not supported before PostgreSQL 9.3"},
    {40, 2, 90299, kNoBound, "Materialized View is not supported before PostgreSQL 9.3"},
    {44, 5, 8999999, kNoBound, "Partition Function is supported starting from SQL Server 2005"},
    {45, 5, 8999999, kNoBound, "Partition Scheme is supported starting from SQL Server 2005"},
    {59, 2, 80099, kNoBound, nullptr},
    {66, 5, 8999999, kNoBound, "Synonym is supported starting from SQL Server 2005"},
    {68, 2, 79999, kNoBound, nullptr},
};

// Nodes never shown; the second table only in the main outline view.
constexpr CodeRun kIgnored[] = {{249, 253, 1}, {268, 268, 1}, {421, 421, 1}, {435, 435, 1}};
constexpr CodeRun kIgnoredInMainOutline[] = {{24, 25, 1}, {483, 488, 1}};

// Node types and codes that take no new name.
constexpr std::int64_t kNoRenameNodes[] = {3, 4, 12, 14, 15, 19, 21, 24, 25, 35, 37, 40, 41, 42, 44, 45, 56, 58, 60, 61, 63, 64, 65, 75};
constexpr CodeRun kNoRenameCodes[] = {{138, 138, 1}, {227, 227, 1}, {229, 229, 1}, {392, 392, 1}, {394, 394, 1}, {507, 507, 1},
                                      {510, 510, 1}, {512, 512, 1}, {514, 514, 1}, {528, 531, 1}};

// Codes that may be dropped with CASCADE.
constexpr CodeRun kDropCascade[] = {{0, 0, 1},     {20, 20, 1},   {48, 48, 1},   {103, 103, 1}, {139, 139, 1},
                                    {226, 226, 1}, {256, 256, 1}, {301, 301, 1}, {303, 303, 1}, {412, 412, 1},
                                    {476, 479, 1}, {506, 506, 1}, {516, 517, 1}, {519, 521, 1}, {544, 544, 1}};

// Subtypes folded onto their main code.
constexpr CodeRun kFolds[] = {{307, 307, 476}, {476, 479, 476}, {473, 475, 510}, {510, 512, 510}, {514, 514, 510},
                              {516, 517, 510}, {519, 521, 510}};

// Profiles and the objects they work on; kAnyKind rows hold for every kind.
constexpr int kAnyKind = std::numeric_limits<int>::min();
struct ProfileRule {
    int profile, kind, target;
};
constexpr ProfileRule kProfiles[] = {
    {362, kAnyKind, 15}, {363, kAnyKind, 58}, {367, kAnyKind, 377}, {368, kAnyKind, 443},
    {366, 2, 266},       {366, 3, 265},
    {369, 1, 470},       {369, 2, 476},       {369, 3, 472},        {369, 4, 481}, {369, 5, 482}, {369, 6, 469}, {369, 8, 471},
    {370, 1, 470},       {370, 2, 476},       {370, 3, 472},        {370, 4, 481}, {370, 5, 482}, {370, 6, 469}, {370, 8, 471},
    {371, 1, 541},       {371, 2, 544},       {371, 3, 543},        {371, 4, 545}, {371, 5, 546}, {371, 6, 540}, {371, 8, 542},
};

// Property-id tables keyed by code and, where it matters, by the parent's code (kAnyParent: any other parent).
constexpr int kAnyParent = std::numeric_limits<int>::min();
struct ParentRule {
    int first, last;
    int parent;
    int property;
};

template <std::size_t N>
constexpr int lookUpByParent(const ParentRule (&rules)[N], int code, int parent) {
    int fallback = kNone;
    for (const auto& rule : rules) {
        if (code < rule.first || code > rule.last) continue;
        if (rule.parent == parent) return rule.property;
        if (rule.parent == kAnyParent) fallback = rule.property;
    }
    return fallback;
}

constexpr ParentRule kObjectProperties[] = {
    {0, 0, kAnyParent, 14},
    {15, 15, 406, 9},       {15, 15, kAnyParent, 4},
    {20, 20, kAnyParent, 19}, {301, 301, kAnyParent, 19},
    {48, 48, kAnyParent, 15},
    {103, 103, kAnyParent, 16}, {487, 487, kAnyParent, 16},
    {131, 131, kAnyParent, 20}, {303, 303, kAnyParent, 20},
    {139, 139, kAnyParent, 13}, {501, 501, kAnyParent, 13},
    {149, 149, kAnyParent, 12}, {544, 544, kAnyParent, 12},
    {226, 226, kAnyParent, 17},
    {256, 256, kAnyParent, 21}, {412, 412, kAnyParent, 21},
    {266, 266, kAnyParent, 18},
    {270, 270, kAnyParent, 11}, {395, 395, kAnyParent, 11}, {476, 479, kAnyParent, 11},
    {362, 362, 21, 25}, {362, 362, 406, 29}, {362, 362, 418, 17},
    {366, 366, 21, 25}, {366, 366, 406, 27}, {366, 366, 418, 17},
    {367, 367, 21, 25}, {367, 367, 406, 28}, {367, 367, 418, 17},
    {369, 369, 406, 25},
    {370, 370, 406, 24},
    {371, 371, 406, 26},
    {377, 377, 21, 22}, {377, 377, 406, 8}, {377, 377, 418, 9}, {377, 377, 547, 3}, {377, 377, kAnyParent, 11},
    {401, 401, kAnyParent, 4},
    {406, 406, kAnyParent, 23}, {515, 517, kAnyParent, 23}, {519, 521, kAnyParent, 23},
    {418, 418, kAnyParent, 10}, {421, 421, kAnyParent, 10}, {532, 532, kAnyParent, 10},
    {506, 506, kAnyParent, 22},
    {547, 547, 21, 24}, {547, 547, 372, 12}, {547, 547, 406, 35}, {547, 547, 418, 16},
};

constexpr ParentRule kVirtualGroupProperties[] = {
    {15, 15, 406, 37},
    {139, 139, kAnyParent, 32},
    {226, 226, kAnyParent, 33},
    {270, 270, kAnyParent, 13},
    {377, 377, 21, 24}, {377, 377, 406, 35}, {377, 377, 418, 16},
    {401, 401, kAnyParent, 5},
    {418, 418, kAnyParent, 12}, {421, 421, kAnyParent, 12},
    {476, 479, kAnyParent, 30},
    {506, 506, kAnyParent, 34},
    {544, 544, kAnyParent, 31},
};

constexpr CodeRun kChildProperties[] = {{21, 21, 23}, {47, 47, 2}, {372, 372, 10}, {418, 418, 14}, {547, 547, 3}};
constexpr CodeRun kFilePathProperties[] = {{15, 15, 7}, {377, 377, 7}, {401, 401, 7}, {270, 270, 8}};

// The property holding the name: as stored, and as shown.
constexpr CodeRun kNameProperties[] = {
    {270, 270, 1},
    {0, 0, 0},     {15, 15, 0},   {20, 21, 0},   {48, 48, 0},   {103, 103, 0}, {131, 131, 0}, {139, 139, 0},
    {149, 149, 0}, {226, 226, 0}, {256, 256, 0}, {266, 266, 0}, {301, 301, 0}, {303, 303, 0}, {362, 363, 0},
    {366, 372, 0}, {377, 377, 0}, {395, 395, 0}, {401, 401, 0}, {406, 406, 0}, {412, 412, 0}, {418, 418, 0},
    {476, 479, 0}, {487, 487, 0}, {501, 501, 0}, {506, 506, 0}, {515, 517, 0}, {519, 521, 0}, {532, 532, 0},
    {544, 544, 0}, {547, 547, 0},
};
constexpr CodeRun kDisplayNameProperties[] = {
    {15, 15, 1},   {362, 363, 1}, {366, 372, 1}, {377, 377, 1}, {401, 401, 1}, {547, 547, 1},
    {476, 479, 3},
    {0, 0, 2},     {20, 21, 2},   {48, 48, 2},   {103, 103, 2}, {131, 131, 2}, {139, 139, 2}, {149, 149, 2},
    {226, 226, 2}, {256, 256, 2}, {266, 266, 2}, {270, 270, 2}, {301, 301, 2}, {303, 303, 2}, {395, 395, 2},
    {406, 406, 2}, {412, 412, 2}, {418, 418, 2}, {487, 487, 2}, {501, 501, 2}, {506, 506, 2}, {515, 517, 2},
    {519, 521, 2}, {532, 532, 2}, {544, 544, 2},
};

constexpr const NodeTypeRow* nodeRow(std::int64_t nodeType) {
    for (const auto& row : kNodeTypes)
        if (row.node == nodeType) return &row;
    return nullptr;
}

constexpr bool isKnownKindIndex(int connType) { return connType >= 0 && connType < kKinds; }

}  // namespace

std::int64_t DivururHelper::nodeTypeForObjectType(int objectType) {
    for (const auto& range : kObjectNodes)
        if (objectType >= range.first && objectType <= range.last) return range.node;
    return 5;
}

int DivururHelper::connTypeForObjectType(int objectType) { return valueOrDefault(kKindOfCode, objectType, 0); }

int DivururHelper::objectTypeIntForNodeType(std::int64_t nodeType, int connType, int serverVersion) {
    const NodeTypeRow* row = nodeRow(nodeType);
    if (row == nullptr) return kNone;
    if (row->anyKindCode != kNone) return row->anyKindCode;
    if (!isKnownKindIndex(connType)) return kNone;
    if (connType == 2 && row->oldServerCode != kNone && serverVersion < 80100) return row->oldServerCode;
    return row->codeForKind[static_cast<std::size_t>(connType)];
}

int DivururHelper::serverObjectTypeForConnType(int connType) { return valueOrDefault(kServerOfKind, connType, 372); }

int DivururHelper::plistEntryConnTypeEnumForConnType(int connType) {
    if (connType >= 2 && connType <= 6) return connType;
    return connType == 8 ? 7 : 1;
}

int DivururHelper::lexerLanguage(int connType) {
    if (connType >= 1 && connType <= 6) return connType;
    return connType == 8 ? 7 : 0;
}

std::int64_t DivururHelper::suggestedHolderNodeTypeForNodeType(std::int64_t nodeType, int connType) {
    const NodeTypeRow* row = nodeRow(nodeType);
    if (row == nullptr) return 4;
    if (isKnownKindIndex(connType) && row->holderForKind[static_cast<std::size_t>(connType)] != 0)
        return row->holderForKind[static_cast<std::size_t>(connType)];
    return row->holder;
}

bool DivururHelper::isValidCombinationForNodeType(std::int64_t nodeType, int parentType, int connType) {
    const NodeTypeRow* row = nodeRow(nodeType);
    if (row == nullptr) return false;
    if (row->validByParent) {
        return parentType == 21 || parentType == 22 || (parentType >= 402 && parentType <= 408) ||
               (parentType >= 413 && parentType <= 415) || (parentType >= 417 && parentType <= 420) || parentType == 547;
    }
    if (row->validForAll) return true;
    return isKnownKindIndex(connType) && (row->validKinds & (1u << connType)) != 0;
}

int DivururHelper::objectServerType(const CMServer& server) { return connTypeForObjectType(server.getObjectType()); }

int DivururHelper::objectServerVersion(const CMServer& server) {
    const std::uint64_t version = server.getServerVersion();
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    return static_cast<int>(std::min(version, kMax));
}

bool DivururHelper::isValidNodeTypeForServer(std::int64_t nodeType, int connType, int serverVersion, std::string* reason) {
    for (const auto& rule : kVersionRules) {
        if (rule.node != nodeType || rule.kind != connType) continue;
        const bool missing = (rule.atMost != kNoBound && serverVersion <= rule.atMost) ||
                             (rule.atLeast != kNoBound && serverVersion >= rule.atLeast);
        if (!missing) return true;
        if (rule.reason != nullptr && reason != nullptr) *reason = kit::localized(rule.reason);
        return false;
    }
    return true;
}

bool DivururHelper::isValidNodeTypeForNodeType(std::int64_t nodeType, const CMServer* server, std::string* reason) {
    if (server == nullptr) return true;
    return isValidNodeTypeForServer(nodeType, objectServerType(*server), objectServerVersion(*server), reason);
}

bool DivururHelper::isValidNodeTypeForNodeType(std::int64_t nodeType, const CMServer* server) {
    return isValidNodeTypeForNodeType(nodeType, server, nullptr);
}

bool DivururHelper::shouldIgnoreObjectType(int objectType, bool isMainOutlineView) {
    return findRun(kIgnored, objectType) != nullptr ||
           (isMainOutlineView && findRun(kIgnoredInMainOutline, objectType) != nullptr);
}

bool DivururHelper::supportRename(int objectType) {
    const std::int64_t node = nodeTypeForObjectType(objectType);
    if (std::find(std::begin(kNoRenameNodes), std::end(kNoRenameNodes), node) != std::end(kNoRenameNodes)) return false;
    return findRun(kNoRenameCodes, objectType) == nullptr;
}

bool DivururHelper::supportDropCascade(int objectType) { return findRun(kDropCascade, objectType) != nullptr; }

int DivururHelper::underlyingObjectTypeForProfileType(int profileType, int connType) {
    for (const auto& rule : kProfiles)
        if (rule.profile == profileType && (rule.kind == kAnyKind || rule.kind == connType)) return rule.target;
    return profileType;
}

int DivururHelper::objectTypeIgnoringSubtype(int objectType) { return valueOrDefault(kFolds, objectType, objectType); }

int DivururHelper::childPropertyEnumForObjectType(int holderType) { return valueOrDefault(kChildProperties, holderType, kNone); }

int DivururHelper::childVGroupPropertyEnumForObjectType(int objectType, int /*parentType*/) {
    return objectType == 372 ? 12 : kNone;
}

int DivururHelper::nameEnumForObjectType(int objectType, bool useDisplayName) {
    return useDisplayName ? valueOrDefault(kDisplayNameProperties, objectType, kNone)
                          : valueOrDefault(kNameProperties, objectType, kNone);
}

int DivururHelper::filePathEnumForObjectType(int objectType) { return valueOrDefault(kFilePathProperties, objectType, kNone); }

int DivururHelper::objectEnumForObjectType(int objectType, int parentType) {
    return lookUpByParent(kObjectProperties, objectType, parentType);
}

int DivururHelper::vgroupEnumForObjectType(int objectType, int parentType) {
    return lookUpByParent(kVirtualGroupProperties, objectType, parentType);
}

}  // namespace framework

// The default columns of the object lists: per object-type code the column keys in default order with their
// title keys (where a title differs from its key), and the default widths by column key. Codes whose list
// equals another code's name that code. Generated once from the column listings; edit the rows here.
#pragma once

#include <span>

namespace objectlist::columns {

struct ColumnName {
    const char* key;
    const char* title = nullptr;  // the title key; the column key itself when null
};

struct ColumnNamesRow {
    int code;
    int sameAs;  // -1, or the code whose columns these are
    std::span<const ColumnName> columns;
};

struct ColumnWidth {
    const char* key;
    int width;
};

struct ColumnWidthsRow {
    std::span<const int> codes;  // codes sharing one width dictionary
    std::span<const ColumnWidth> widths;
};

inline constexpr ColumnName kNames0[] = {{"Name"}, {"OID"}, {"Owner"}, {"Input Types", "Input Type"}, {"State Type"}, {"State Function"}, {"Final Function"}, {"Initial Condition"}, {"Sort Operator"}, {"Comment"}};
inline constexpr ColumnName kNames20[] = {{"Name"}, {"OID"}, {"Source Type"}, {"Target Type"}, {"Function"}, {"Context"}, {"Comment"}};
inline constexpr ColumnName kNames48[] = {{"Name"}, {"OID"}, {"Owner"}, {"Source Encoding"}, {"Target Encoding"}, {"Function"}, {"Default"}, {"Comment"}};
inline constexpr ColumnName kNames103[] = {{"Name"}, {"OID"}, {"Owner"}, {"Underlying Type Category"}, {"Underlying Type"}, {"Dimension"}, {"Length"}, {"Scale"}, {"Default Value"}, {"Not Null"}, {"Comment"}};
inline constexpr ColumnName kNames131[] = {{"Name"}, {"OID"}, {"Owner"}, {"Host"}, {"Port"}, {"Database Name"}, {"Other Options"}, {"Server Type"}, {"Server Version"}, {"ACL"}, {"Comment"}};
inline constexpr ColumnName kNames139[] = {{"Name"}, {"Type"}, {"OID"}, {"Owner"}, {"Parameter"}, {"Language"}, {"Return Type"}, {"Volatility"}, {"Security"}, {"Return Set", "Returns Set"}, {"Strict"}, {"Estimated Cost"}, {"Estimated Rows"}, {"Configuration Parameter", "Configuration Parameters"}, {"ACL"}, {"Comment"}};
inline constexpr ColumnName kNames149[] = {{"Name"}, {"Group ID"}};
inline constexpr ColumnName kNames226[] = {{"Name"}, {"OID"}, {"Owner"}, {"Table Name"}, {"Index Method"}, {"Constraint"}, {"Clustered"}, {"Unique"}, {"Tablespace Name"}, {"Size (KB)"}, {"Comment"}};
inline constexpr ColumnName kNames256[] = {{"Name"}, {"OID"}, {"Owner"}, {"Handler"}, {"Validator"}, {"Trusted"}, {"ACL"}, {"Comment"}};
inline constexpr ColumnName kNames266[] = {{"Name"}, {"OID"}, {"Owner"}, {"Tablespace"}, {"Fill Factor"}, {"ACL"}, {"Comment"}};
inline constexpr ColumnName kNames301[] = {{"Name"}, {"OID"}, {"Owner"}, {"Left Type"}, {"Right Type"}, {"Operator Function"}, {"Restrict Function"}, {"Join Function"}, {"Commutator"}, {"Negator"}, {"Hash Join"}, {"Merge Join"}, {"Left Sort Operator"}, {"Right Sort Operator"}, {"Less Than Operator"}, {"Greater Than Operator"}, {"Comment"}};
inline constexpr ColumnName kNames303[] = {{"Name"}, {"OID"}, {"Owner"}, {"Data Type"}, {"Index Method"}, {"Storage Type"}, {"Operator Family"}, {"Default Operator Class"}, {"Comment"}};
inline constexpr ColumnName kNames395[] = {{"Name"}, {"OID"}, {"Expiry Time"}, {"Superuser"}, {"Can Login"}, {"Can Create Database"}, {"Can Create Role"}, {"Can Update Catalog"}, {"Connection Limit"}, {"Inherit Privileges"}, {"Comment"}};
inline constexpr ColumnName kNames412[] = {{"Name"}, {"OID"}, {"Owner"}, {"Starting Value"}, {"Last Value", "Last Number"}, {"Increment"}, {"Minimum Value"}, {"Maximum Value"}, {"Cache Size"}, {"Cycled"}, {"Owned By"}, {"ACL"}, {"Comment"}};
inline constexpr ColumnName kNames476[] = {{"Name"}, {"OID"}, {"Owner"}, {"ACL"}, {"Table Type"}, {"Partition Of"}, {"Rows"}, {"Primary Key"}, {"Has OIDs"}, {"Foreign Server"}, {"Foreign Schema"}, {"Foreign Table"}, {"Options"}, {"Inherit Table", "Inherits Tables"}, {"Inherited Tables Count"}, {"Fill Factor"}, {"Unlogged"}, {"System Table"}, {"Comment"}};
inline constexpr ColumnName kNames479[] = {{"Name"}, {"OID"}, {"Owner"}, {"ACL"}, {"Table Type"}, {"Partition Of"}, {"Rows"}, {"Primary Key"}, {"Has OIDs"}, {"Foreign Server"}, {"Foreign Schema"}, {"Foreign Table"}, {"Options"}, {"Fill Factor"}, {"Unlogged"}, {"System Table"}, {"Comment"}};
inline constexpr ColumnName kNames501[] = {{"Name"}, {"OID"}, {"Owner"}, {"Location"}, {"Comment"}};
inline constexpr ColumnName kNames506[] = {{"Name"}, {"OID"}, {"Type"}, {"Table Name"}, {"Constraint"}, {"Fire"}, {"For Each"}, {"Function Name"}, {"Function Arguments"}, {"Deferrable"}, {"Initially Deferred"}, {"Comment"}};
inline constexpr ColumnName kNames515[] = {{"Name"}, {"OID"}, {"Owner"}, {"Type"}, {"Input"}, {"Output"}, {"Length"}, {"Default Value"}, {"Alignment"}, {"Storage"}, {"Subtype"}, {"Operator Class"}, {"Collate"}, {"Canonical"}, {"Element"}, {"Delimiter"}, {"Subtype Diff"}, {"Comment"}};
inline constexpr ColumnName kNames532[] = {{"Name"}, {"OID"}, {"Expiry Time"}, {"Superuser"}, {"Can Create Database"}, {"Can Update Catalog"}, {"Comment"}};
inline constexpr ColumnName kNames544[] = {{"Name"}, {"OID"}, {"Owner"}, {"ACL"}, {"Comment"}};
inline constexpr ColumnName kNames15[] = {{"Name"}, {"File Size"}, {"Created Date"}, {"Modified Date"}, {"Access Time"}};
inline constexpr ColumnName kNames377[] = {{"Name"}, {"File Size"}, {"Created User"}, {"Created Date"}, {"Modified User"}, {"Modified Date"}, {"Access Time"}};
inline constexpr ColumnName kNames107[] = {{"Name"}, {"Definer"}, {"Type"}, {"Status"}, {"Created Date"}, {"Modified Date"}, {"Last Executed Time"}, {"Comment"}};
inline constexpr ColumnName kNames136[] = {{"Name"}, {"Type"}, {"SQL Security"}, {"Created Date"}, {"Modified Date"}, {"Definer"}, {"Comment"}};
inline constexpr ColumnName kNames470[] = {{"Name"}, {"Rows"}, {"Data Length"}, {"Engine"}, {"Created Date"}, {"Modified Date"}, {"Collation"}, {"Comment"}};
inline constexpr ColumnName kNames530[] = {{"Name"}, {"User"}, {"Host"}, {"Plugin"}, {"Expire Password Policy"}, {"Maximum Queries"}, {"Maximum Updates"}, {"Maximum Connections"}, {"Maximum User Connections"}, {"SSL Type"}, {"SSL Cipher"}, {"Issuer"}, {"Subject"}};
inline constexpr ColumnName kNames541[] = {{"Name"}, {"SQL Security"}, {"Check Option"}, {"Updatable"}, {"Definer"}};
inline constexpr ColumnName kNames391[] = {{"Name"}};
inline constexpr ColumnName kNames528[] = {{"Name"}, {"User"}, {"Host"}, {"Maximum Queries"}, {"Maximum Updates"}, {"Maximum Connections"}, {"Maximum User Connections"}, {"SSL Type"}, {"SSL Cipher"}, {"Issuer"}, {"Subject"}};
inline constexpr ColumnName kNames53[] = {{"Name"}, {"Username"}, {"Host"}, {"Created Date"}};
inline constexpr ColumnName kNames58[] = {{"Name"}, {"Database Version"}, {"Data Pump Version", "File Version"}, {"File Number", "Dump File Number"}, {"Job Name"}, {"Job GUID"}, {"Created Date"}, {"Character Set ID"}, {"Internal Dump Flag"}, {"Platform Name"}, {"Instance Name"}, {"Language Name"}, {"Dump File Block Size"}, {"Direct Path Mode"}, {"Encryption Password Mode"}, {"Master Table Piece Count"}, {"Master Table Piece Number"}, {"Master Table Present"}, {"Metadata Compressed"}, {"Table Data Compressed"}, {"Metadata Encrypted"}, {"Table Data Encrypted"}, {"TDE Columns Encrypted"}};
inline constexpr ColumnName kNames101[] = {{"Name"}, {"Owner"}, {"Path"}};
inline constexpr ColumnName kNames138[] = {{"Name"}, {"Type"}, {"Status"}, {"Auth ID"}, {"Created Date"}, {"Last DDL Time"}, {"Timestamp"}, {"Aggregate"}, {"Pipelined"}, {"Parallel"}, {"Deterministic"}, {"Interface"}, {"Debug"}, {"Implementation Type Name"}, {"Implementation Type Owner"}};
inline constexpr ColumnName kNames225[] = {{"Name"}, {"Type"}, {"Status"}, {"Table Owner"}, {"Table Name"}, {"Table Type"}, {"Tablespace Name"}, {"Compressed"}, {"Prefix Length"}, {"Parallel"}, {"Degree"}, {"Unique"}, {"Partitioned"}, {"Temporary"}, {"Generated"}, {"Secondary"}, {"Logging"}, {"Visible"}, {"Number Of Rows", "Rows"}, {"Number Of Instances", "Instances"}, {"Last Analyze Time", "Last Analyzed"}, {"Function-based Index Status"}, {"Join Index"}, {"IOT Redundant PKey Elim"}, {"Column"}, {"Index Type Schema"}, {"Index Type Name"}, {"Index Type Parameter", "Index Type Parameters"}, {"Domain Index Status"}, {"Domain Index OPStatus"}, {"Domain Index Management"}, {"Buffer Pool"}};
inline constexpr ColumnName kNames244[] = {{"Name"}, {"Type"}, {"Status"}, {"Created Date"}, {"Last DDL Time"}, {"Timestamp"}, {"Long Name"}};
inline constexpr ColumnName kNames265[] = {{"Name"}, {"Staleness"}, {"Stale Since"}, {"Compile State"}, {"After Fast Refresh"}, {"Build Type"}, {"Tablespace"}, {"Refresh Mode"}, {"Refresh Method"}, {"Last Refresh Type"}, {"Last Refresh Time"}, {"Fast Refreshable"}, {"Updatable"}, {"Rewrite Enabled"}, {"Compress"}, {"Cache"}, {"Row Movement"}, {"Use No Index"}, {"Update Log"}, {"Master Link"}, {"Master Rollback Segment"}, {"Rewrite Capability"}, {"Comment"}};
inline constexpr ColumnName kNames267[] = {{"Name"}, {"Log Table Name"}, {"Tablespace"}, {"Logging"}, {"Cache"}, {"Include New Values"}, {"Parallel"}, {"Degree"}, {"With Object ID", "Object ID"}, {"With Row ID", "Row ID"}, {"With Primary Key", "Primary Key"}, {"With Sequence", "Sequence"}, {"Filter Columns"}, {"Enable Row Movement"}, {"Purge Asynchronously"}, {"Purge Deferred"}, {"Purge Start Time"}, {"Purge Interval"}, {"Last Purge Time"}, {"Last Purge Status"}, {"Number Of Rows Purged"}, {"Commit SCN-Based"}, {"Buffer Pool"}};
inline constexpr ColumnName kNames306[] = {{"Name"}, {"Status"}, {"Body Status"}, {"Created Date"}, {"Last DDL Time"}, {"Timestamp"}, {"Has Body"}, {"Debug"}, {"Temporary"}, {"Generated"}, {"Edition Name"}, {"Namespace"}};
inline constexpr ColumnName kNames376[] = {{"Name"}, {"Database Link"}, {"Object Schema"}, {"Object Name"}, {"Editionable"}};
inline constexpr ColumnName kNames385[] = {{"Name"}, {"Original Name"}, {"Tablespace Name"}, {"Type"}, {"Operation"}, {"Created Date"}, {"Drop Time"}, {"Partition Name"}, {"Can Undrop"}, {"Can Purge"}, {"Drop SCN"}, {"Base Object"}, {"Purge Object"}, {"Space"}, {"Related"}};
inline constexpr ColumnName kNames394[] = {{"Name"}, {"Authentication"}};
inline constexpr ColumnName kNames411[] = {{"Name"}, {"Last Value", "Last Number"}, {"Increment"}, {"Minimum Value"}, {"Maximum Value"}, {"Cache Size"}, {"Cycled"}, {"Ordered"}};
inline constexpr ColumnName kNames472[] = {{"Name"}, {"Status"}, {"Table Type"}, {"Tablespace Name"}, {"Cluster Name"}, {"Cluster Owner"}, {"IOT Name"}, {"IOT Type"}, {"Logging"}, {"Backed Up"}, {"Number Of Rows", "Rows"}, {"Degree"}, {"Number Of Instances", "Instances"}, {"Cache"}, {"Table Lock"}, {"Sample Size"}, {"Last Analyze Time", "Last Analyzed"}, {"Partitioned"}, {"Temporary"}, {"Secondary"}, {"Nested"}, {"Monitoring"}, {"Dependencies"}, {"Row Movement"}, {"Compression"}, {"Generated"}, {"Buffer Pool"}, {"Comment"}};
inline constexpr ColumnName kNames500[] = {{"Name"}, {"Status"}, {"Used", "% Used"}, {"Used Size", "Used (MB)"}, {"Free Size", "Free (MB)"}, {"Size"}, {"Block Size"}, {"Uniform Size"}, {"Segment Space Management"}, {"Plugged In"}, {"Type"}, {"File Type"}, {"Minimum Extent Length", "Min Extent Size"}, {"Table Compression"}, {"Allocation"}, {"Logging"}, {"Force Logging"}, {"Retention"}, {"Tablespace Group"}, {"Flashback On"}, {"Encrypted"}, {"Encryption Algorithm"}, {"Initial Extent"}, {"Next Extent"}, {"Minimum Extent", "Min Extents"}, {"Maximum Extent", "Max Extents"}, {"Maximum Size"}, {"Percentage Increase", "% Increase"}};
inline constexpr ColumnName kNames505[] = {{"Name"}, {"Type"}, {"Action Type"}, {"Status"}, {"Enabled"}, {"Fires"}, {"Cross Edition"}, {"Table Owner"}, {"Table Name"}, {"Columns"}, {"Nested Column"}, {"Events"}, {"Referencing Old"}, {"Referencing New"}, {"Referencing Parent"}};
inline constexpr ColumnName kNames510[] = {{"Name"}, {"Type"}, {"Status"}, {"Body Status"}, {"Has Body"}, {"Debug"}, {"Predefined"}, {"Incomplete"}, {"Final"}, {"Instantiable"}, {"Attributes"}, {"Local Attributes"}, {"Methods"}, {"Local Methods"}, {"Supertype Owner"}, {"Supertype", "Supertype Name"}};
inline constexpr ColumnName kNames531[] = {{"Name"}, {"User ID"}, {"Authentication"}, {"Edition Enabled"}, {"Oracle Maintained"}, {"Account Status"}, {"Created Date"}, {"Expiry Time"}, {"Lock Time"}, {"Default Tablespace"}, {"Temporary Tablespace"}, {"Profile"}, {"Initial RSRC Consumer Group"}, {"External Name"}, {"X500 Distinguished Name"}};
inline constexpr ColumnName kNames543[] = {{"Name"}, {"Status"}, {"Text Length"}, {"Type", "Type Text"}, {"Type Length", "Type Text Length"}, {"OID Text"}, {"OID Text Length"}, {"View Type"}, {"View Type Owner"}, {"Superview Name"}, {"Editioning View"}, {"Read Only"}, {"Comment"}};
inline constexpr ColumnName kNames549[] = {{"Name"}, {"Internal Object Name"}, {"Qualified Schema URL"}, {"Schema ID"}, {"Hierarchy Type"}, {"Local"}, {"Binary"}, {"Hidden"}};
inline constexpr ColumnName kNames8[] = {{"Name"}, {"Group ID"}, {"Fixed Role"}, {"Created Date"}, {"Modified Date"}, {"Default Schema"}, {"Comment"}};
inline constexpr ColumnName kNames9[] = {{"Name"}, {"Owner"}, {"Permission Set"}, {"Visible"}, {"Comment"}};
inline constexpr ColumnName kNames14[] = {{"Name"}, {"Type"}, {"Physical Path"}};
inline constexpr ColumnName kNames49[] = {{"Name"}, {"Object ID"}, {"Execute As"}, {"Created Date"}, {"Modified Date"}, {"Definition Type"}, {"Enabled"}, {"Encrypted"}, {"Comment"}};
inline constexpr ColumnName kNames50[] = {{"Name"}, {"User ID"}, {"Type"}, {"Created Date"}, {"Modified Date"}, {"Login"}, {"Default Schema"}, {"Certificate"}, {"Asymmetric Key"}, {"Comment"}};
inline constexpr ColumnName kNames51[] = {{"Name"}, {"Group ID"}, {"Fixed Role"}, {"Created Date"}, {"Modified Date"}, {"Owner"}, {"Comment"}};
inline constexpr ColumnName kNames140[] = {{"Name"}, {"Object ID"}, {"Type"}, {"Created Date"}, {"Modified Date"}, {"Encrypted"}, {"Compressed"}, {"Use ANSI Nulls"}, {"Schema Bound"}, {"Use Database Collation"}, {"Recompiled"}, {"Null On Null Input", "NULL on NULL Input"}, {"Auto Executed"}, {"Execution Replicated"}, {"Repl Serializable Only"}, {"Skip Repl Constraints"}, {"Execute As"}, {"Assembly"}, {"Assembly Class"}, {"Assembly Method"}, {"Comment"}};
inline constexpr ColumnName kNames228[] = {{"Name"}, {"Type"}, {"Object Type"}, {"Object Name"}, {"Enabled"}, {"Primary Key"}, {"Unique"}, {"Unique Constraint"}, {"Ignore Duplicate Key"}, {"Recompute Statistics"}, {"Allow Row Locks"}, {"Allow Page Locks"}, {"Padded", "Pad Index"}, {"Fill Factor"}, {"Comment"}};
inline constexpr ColumnName kNames257[] = {{"Name"}, {"Product Name"}, {"Provider Name"}, {"Provider String"}, {"Data Source"}, {"Location"}, {"Catalog"}, {"Collation"}, {"Modified Date"}, {"Connect Timeout"}, {"Query Timeout"}, {"System"}};
inline constexpr ColumnName kNames260[] = {{"Name"}, {"Login ID"}, {"Type"}, {"Enabled"}, {"Expired"}, {"Locked"}, {"Must Change Password"}, {"Created Date"}, {"Modified Date"}, {"Default Database"}, {"Default Language"}, {"Policy Checked"}, {"Expiration Checked"}, {"Certificate"}, {"Asymmetric Key"}, {"Credential"}};
inline constexpr ColumnName kNames310[] = {{"Name"}, {"Number Of Partitions"}, {"Value Type", "Input Parameter Type"}, {"Boundary Value On", "Bound Value On"}, {"Value Size", "Size"}, {"Value Scale", "Scale"}, {"Value Collation", "Collation"}, {"Comment"}};
inline constexpr ColumnName kNames312[] = {{"Name"}, {"Partition Function"}, {"Number Of Partitions"}, {"Map To Filegroup"}, {"Comment"}};
inline constexpr ColumnName kNames393[] = {{"Name"}, {"Role ID"}, {"Created Date"}, {"Modified Date"}};
inline constexpr ColumnName kNames434[] = {{"Name"}, {"Object ID"}, {"Type"}, {"Execute As"}, {"Created Date"}, {"Modified Date"}, {"Definition Type"}, {"Enabled"}, {"Encrypted"}};
inline constexpr ColumnName kNames443[] = {{"Name"}, {"Type"}, {"Compatibility Level"}, {"Position"}, {"Media Set ID"}, {"Description"}, {"Start Time"}, {"Finish Time"}, {"Expiry Time"}, {"Size"}, {"Compressed Size"}, {"First LSN"}, {"Last LSN"}, {"Checkpoint LSN"}, {"Database Backup LSN"}, {"Differential Base LSN"}, {"Copy Only"}, {"Password Protected"}};
inline constexpr ColumnName kNames461[] = {{"Name"}, {"Object ID"}, {"Server Name"}, {"Database Name"}, {"Schema Name"}, {"Object Name"}, {"Object Type"}, {"Created Date"}, {"Modified Date"}, {"Comment"}};
inline constexpr ColumnName kNames482[] = {{"Name"}, {"Object ID"}, {"Created Date"}, {"Modified Date"}, {"System Table"}, {"Number Of Rows", "Rows"}, {"Comment"}};
inline constexpr ColumnName kNames508[] = {{"Name"}, {"Object ID"}, {"Type"}, {"Object Name"}, {"Fire"}, {"Execute As"}, {"Created Date"}, {"Modified Date"}, {"Definition Type"}, {"Enabled"}, {"Encrypted"}, {"Not for Replication"}, {"With Append"}, {"Comment"}};
inline constexpr ColumnName kNames546[] = {{"Name"}, {"OID"}, {"Created Date"}, {"Modified Date"}, {"Encrypted"}, {"Schema Bound"}, {"View Metadata"}, {"With Check Option"}, {"Has Index"}, {"Indexable"}, {"Has Replication Filter"}, {"System View"}, {"Replicated"}, {"Use ANSI Nulls"}, {"Use Quoted Identifier"}, {"Comment"}};
inline constexpr ColumnName kNames227[] = {{"Name"}, {"Unique"}, {"Auto Index"}, {"Table Name"}, {"Root Page"}};
inline constexpr ColumnName kNames481[] = {{"Name"}, {"Root Page"}, {"Has Indexes"}, {"Has Triggers"}};
inline constexpr ColumnName kNames507[] = {{"Name"}, {"Type"}, {"Table Name"}, {"Fire"}};
inline constexpr ColumnName kNames533[] = {{"Name"}, {"Administrator"}};
inline constexpr ColumnName kNames545[] = {{"Name"}};
inline constexpr ColumnName kNames141[] = {{"Name"}};
inline constexpr ColumnName kNames146[] = {{"Name"}, {"Number Of Files"}, {"Size"}};
inline constexpr ColumnName kNames229[] = {{"Name"}, {"Index Type"}, {"Collection Name"}, {"Unique"}, {"Background"}, {"Sparse"}, {"Expire After (Seconds)"}, {"Version"}, {"Size"}};
inline constexpr ColumnName kNames263[] = {{"Name"}, {"File Size"}, {"Created User"}, {"Created Date"}, {"Modified User"}, {"Modified Date"}, {"Access Time"}};
inline constexpr ColumnName kNames392[] = {{"Name"}, {"Built-In"}};
inline constexpr ColumnName kNames471[] = {{"Name"}, {"Number of Documents"}, {"Capped"}, {"Total Size in Memory"}, {"Average Size of Objects"}, {"Storage Size"}, {"Number of Indexes"}, {"Total Size of Indexes"}};
inline constexpr ColumnName kNames529[] = {{"Name"}};
inline constexpr ColumnName kNames542[] = {{"Name"}, {"Collection/View"}};

inline constexpr ColumnNamesRow kColumnNames[] = {
    {0, -1, kNames0},
    {20, -1, kNames20},
    {48, -1, kNames48},
    {103, -1, kNames103},
    {131, -1, kNames131},
    {139, -1, kNames139},
    {149, -1, kNames149},
    {226, -1, kNames226},
    {256, -1, kNames256},
    {266, -1, kNames266},
    {301, -1, kNames301},
    {303, -1, kNames303},
    {395, -1, kNames395},
    {412, -1, kNames412},
    {476, -1, kNames476},
    {477, 476, {}},
    {478, 476, {}},
    {479, -1, kNames479},
    {501, -1, kNames501},
    {506, -1, kNames506},
    {515, -1, kNames515},
    {516, 515, {}},
    {517, 515, {}},
    {519, 515, {}},
    {520, 515, {}},
    {521, 515, {}},
    {532, -1, kNames532},
    {544, -1, kNames544},
    {15, -1, kNames15},
    {270, 15, {}},
    {377, -1, kNames377},
    {401, 15, {}},
    {107, -1, kNames107},
    {136, -1, kNames136},
    {470, -1, kNames470},
    {530, -1, kNames530},
    {541, -1, kNames541},
    {106, 107, {}},
    {137, 136, {}},
    {391, -1, kNames391},
    {469, 470, {}},
    {528, -1, kNames528},
    {540, 541, {}},
    {53, -1, kNames53},
    {58, -1, kNames58},
    {101, -1, kNames101},
    {138, -1, kNames138},
    {225, -1, kNames225},
    {244, -1, kNames244},
    {265, -1, kNames265},
    {267, -1, kNames267},
    {306, -1, kNames306},
    {375, 53, {}},
    {376, -1, kNames376},
    {385, -1, kNames385},
    {394, -1, kNames394},
    {411, -1, kNames411},
    {460, 376, {}},
    {472, -1, kNames472},
    {474, 472, {}},
    {475, 472, {}},
    {500, -1, kNames500},
    {505, -1, kNames505},
    {510, -1, kNames510},
    {512, 510, {}},
    {514, 510, {}},
    {531, -1, kNames531},
    {543, -1, kNames543},
    {549, -1, kNames549},
    {8, -1, kNames8},
    {9, -1, kNames9},
    {14, -1, kNames14},
    {49, -1, kNames49},
    {50, -1, kNames50},
    {51, -1, kNames51},
    {140, -1, kNames140},
    {228, -1, kNames228},
    {257, -1, kNames257},
    {260, -1, kNames260},
    {310, -1, kNames310},
    {312, -1, kNames312},
    {393, -1, kNames393},
    {434, -1, kNames434},
    {443, -1, kNames443},
    {461, -1, kNames461},
    {482, -1, kNames482},
    {508, -1, kNames508},
    {546, -1, kNames546},
    {227, -1, kNames227},
    {481, -1, kNames481},
    {507, -1, kNames507},
    {533, -1, kNames533},
    {545, -1, kNames545},
    {141, -1, kNames141},
    {146, -1, kNames146},
    {229, -1, kNames229},
    {263, -1, kNames263},
    {392, -1, kNames392},
    {471, -1, kNames471},
    {529, -1, kNames529},
    {542, -1, kNames542},
};

inline constexpr int kWidthCodes15_270_401[] = {15, 270, 401};
inline constexpr ColumnWidth kWidths15_270_401[] = {{"Name", 200}, {"File Size", 100}, {"Created Date", 150}, {"Modified Date", 150}, {"Access Time", 150}};
inline constexpr int kWidthCodes377_263[] = {377, 263};
inline constexpr ColumnWidth kWidths377_263[] = {{"Name", 200}, {"File Size", 100}, {"Created User", 150}, {"Created Date", 150}, {"Modified User", 150}, {"Modified Date", 150}, {"Access Time", 150}};
inline constexpr int kWidthCodes106_107[] = {106, 107};
inline constexpr ColumnWidth kWidths106_107[] = {{"Name", 200}, {"Definer", 120}, {"Type", 100}, {"Status", 100}, {"Created Date", 150}, {"Modified Date", 150}, {"Last Executed Time", 150}, {"Comment", 200}};
inline constexpr int kWidthCodes136_137[] = {136, 137};
inline constexpr ColumnWidth kWidths136_137[] = {{"Name", 200}, {"Type", 100}, {"SQL Security", 100}, {"Created Date", 150}, {"Modified Date", 150}, {"Definer", 120}, {"Comment", 200}};
inline constexpr int kWidthCodes469_470[] = {469, 470};
inline constexpr ColumnWidth kWidths469_470[] = {{"Name", 200}, {"Rows", 50}, {"Data Length", 100}, {"Engine", 80}, {"Created Date", 150}, {"Modified Date", 150}, {"Collation", 120}, {"Comment", 200}};
inline constexpr int kWidthCodes528[] = {528};
inline constexpr ColumnWidth kWidths528[] = {{"Name", 200}, {"User", 120}, {"Host", 120}, {"Maximum Queries", 150}, {"Maximum Updates", 150}, {"Maximum Connections", 150}, {"Maximum User Connections", 180}, {"SSL Type", 100}, {"SSL Cipher", 100}, {"Issuer", 120}, {"Subject", 120}};
inline constexpr int kWidthCodes530[] = {530};
inline constexpr ColumnWidth kWidths530[] = {{"Name", 200}, {"User", 120}, {"Host", 120}, {"Plugin", 120}, {"Expire Password Policy", 180}, {"Maximum Queries", 150}, {"Maximum Updates", 150}, {"Maximum Connections", 150}, {"Maximum User Connections", 180}, {"SSL Type", 100}, {"SSL Cipher", 100}, {"Issuer", 120}, {"Subject", 120}};
inline constexpr int kWidthCodes540_541[] = {540, 541};
inline constexpr ColumnWidth kWidths540_541[] = {{"Name", 200}, {"SQL Security", 150}, {"Check Option", 150}, {"Updatable", 100}, {"Definer", 150}};
inline constexpr int kWidthCodes0[] = {0};
inline constexpr ColumnWidth kWidths0[] = {{"Name", 200}, {"OID", 100}, {"Owner", 120}, {"Input Types", 180}, {"State Type", 180}, {"State Function", 180}, {"Final Function", 180}, {"Initial Condition", 150}, {"Sort Operator", 180}, {"Comment", 200}};
inline constexpr int kWidthCodes20[] = {20};
inline constexpr ColumnWidth kWidths20[] = {{"Name", 200}, {"OID", 100}, {"Source Type", 180}, {"Target Type", 180}, {"Function", 180}, {"Context", 100}, {"Comment", 200}};
inline constexpr int kWidthCodes48[] = {48};
inline constexpr ColumnWidth kWidths48[] = {{"Name", 200}, {"OID", 100}, {"Owner", 120}, {"Source Encoding", 120}, {"Target Encoding", 120}, {"Function", 180}, {"Default", 100}, {"Comment", 200}};
inline constexpr int kWidthCodes103[] = {103};
inline constexpr ColumnWidth kWidths103[] = {{"Name", 200}, {"OID", 100}, {"Owner", 100}, {"Underlying Type Category", 180}, {"Underlying Type", 120}, {"Dimension", 100}, {"Length", 100}, {"Scale", 100}, {"Default Value", 120}, {"Not Null", 100}, {"Comment", 200}};
inline constexpr int kWidthCodes131[] = {131};
inline constexpr ColumnWidth kWidths131[] = {{"Name", 200}, {"OID", 100}, {"Owner", 120}, {"Host", 100}, {"Port", 100}, {"Database Name", 200}, {"Other Options", 200}, {"Server Type", 100}, {"Server Version", 100}, {"ACL", 100}, {"Comment", 200}};
inline constexpr int kWidthCodes139[] = {139};
inline constexpr ColumnWidth kWidths139[] = {{"Name", 200}, {"Type", 100}, {"OID", 100}, {"Owner", 120}, {"Parameter", 150}, {"Language", 100}, {"Return Type", 150}, {"Volatility", 100}, {"Security", 100}, {"Return Set", 100}, {"Strict", 100}, {"Estimated Cost", 120}, {"Estimated Rows", 120}, {"Configuration Parameter", 150}, {"ACL", 100}, {"Comment", 200}};
inline constexpr int kWidthCodes149[] = {149};
inline constexpr ColumnWidth kWidths149[] = {{"Name", 200}, {"Group ID", 80}};
inline constexpr int kWidthCodes226[] = {226};
inline constexpr ColumnWidth kWidths226[] = {{"Name", 200}, {"OID", 100}, {"Owner", 120}, {"Table Name", 200}, {"Index Method", 100}, {"Constraint", 100}, {"Clustered", 100}, {"Unique", 100}, {"Tablespace Name", 200}, {"Size (KB)", 100}, {"Comment", 200}};
inline constexpr int kWidthCodes256[] = {256};
inline constexpr ColumnWidth kWidths256[] = {{"Name", 200}, {"OID", 100}, {"Owner", 120}, {"Handler", 200}, {"Validator", 200}, {"Trusted", 100}, {"ACL", 100}, {"Comment", 200}};
inline constexpr int kWidthCodes266[] = {266};
inline constexpr ColumnWidth kWidths266[] = {{"Name", 200}, {"OID", 100}, {"Owner", 120}, {"Tablespace", 100}, {"Fill Factor", 100}, {"ACL", 100}, {"Comment", 200}};
inline constexpr int kWidthCodes301[] = {301};
inline constexpr ColumnWidth kWidths301[] = {{"Name", 200}, {"OID", 100}, {"Owner", 120}, {"Left Type", 180}, {"Right Type", 180}, {"Operator Function", 180}, {"Restrict Function", 180}, {"Join Function", 180}, {"Commutator", 180}, {"Negator", 180}, {"Hash Join", 100}, {"Merge Join", 100}, {"Left Sort Operator", 180}, {"Right Sort Operator", 180}, {"Less Than Operator", 180}, {"Greater Than Operator", 180}, {"Comment", 200}};
inline constexpr int kWidthCodes303[] = {303};
inline constexpr ColumnWidth kWidths303[] = {{"Name", 200}, {"OID", 100}, {"Owner", 120}, {"Data Type", 180}, {"Index Method", 100}, {"Storage Type", 180}, {"Operator Family", 120}, {"Default Operator Class", 120}, {"Comment", 200}};
inline constexpr int kWidthCodes395[] = {395};
inline constexpr ColumnWidth kWidths395[] = {{"Name", 200}, {"OID", 100}, {"Expiry Time", 180}, {"Superuser", 100}, {"Can Login", 100}, {"Can Create Database", 150}, {"Can Create Role", 150}, {"Can Update Catalog", 150}, {"Connection Limit", 120}, {"Inherit Privileges", 120}, {"Comment", 200}};
inline constexpr int kWidthCodes412[] = {412};
inline constexpr ColumnWidth kWidths412[] = {{"Name", 200}, {"OID", 100}, {"Owner", 120}, {"Starting Value", 150}, {"Last Value", 150}, {"Increment", 150}, {"Minimum Value", 150}, {"Maximum Value", 150}, {"Cache Size", 150}, {"Cycled", 100}, {"Owned By", 100}, {"ACL", 100}, {"Comment", 200}};
inline constexpr int kWidthCodes476[] = {476};
inline constexpr ColumnWidth kWidths476[] = {{"Name", 200}, {"OID", 100}, {"Owner", 120}, {"ACL", 100}, {"Table Type", 100}, {"Partition Of", 100}, {"Rows", 100}, {"Primary Key", 150}, {"Has OIDs", 100}, {"Foreign Server", 120}, {"Foreign Schema", 120}, {"Foreign Table", 120}, {"Options", 200}, {"Inherit Table", 100}, {"Inherited Tables Count", 150}, {"Fill Factor", 100}, {"Unlogged", 100}, {"System Table", 100}, {"Comment", 200}};
inline constexpr int kWidthCodes501[] = {501};
inline constexpr ColumnWidth kWidths501[] = {{"Name", 200}, {"OID", 100}, {"Owner", 120}, {"Location", 300}, {"Comment", 200}};
inline constexpr int kWidthCodes506[] = {506};
inline constexpr ColumnWidth kWidths506[] = {{"Name", 200}, {"OID", 100}, {"Type", 100}, {"Table Name", 200}, {"Constraint", 100}, {"Fire", 100}, {"For Each", 100}, {"Function Name", 200}, {"Function Arguments", 150}, {"Deferrable", 100}, {"Initially Deferred", 100}, {"Comment", 200}};
inline constexpr int kWidthCodes515[] = {515};
inline constexpr ColumnWidth kWidths515[] = {{"Name", 200}, {"OID", 100}, {"Owner", 120}, {"Type", 100}, {"Input", 120}, {"Output", 120}, {"Length", 100}, {"Default Value", 120}, {"Alignment", 100}, {"Storage", 100}, {"Subtype", 180}, {"Operator Class", 180}, {"Collate", 100}, {"Canonical", 180}, {"Element", 120}, {"Delimiter", 120}, {"Subtype Diff", 180}, {"Comment", 200}};
inline constexpr int kWidthCodes532[] = {532};
inline constexpr ColumnWidth kWidths532[] = {{"Name", 200}, {"OID", 100}, {"Expiry Time", 180}, {"Superuser", 100}, {"Can Create Database", 150}, {"Can Update Catalog", 150}, {"Comment", 200}};
inline constexpr int kWidthCodes544[] = {544};
inline constexpr ColumnWidth kWidths544[] = {{"Name", 200}, {"OID", 100}, {"Owner", 120}, {"ACL", 100}, {"Comment", 200}};
inline constexpr int kWidthCodes53_375[] = {53, 375};
inline constexpr ColumnWidth kWidths53_375[] = {{"Name", 200}, {"Username", 120}, {"Host", 180}, {"Created Date", 150}};
inline constexpr int kWidthCodes58[] = {58};
inline constexpr ColumnWidth kWidths58[] = {{"Name", 200}, {"Database Version", 120}, {"Data Pump Version", 120}, {"File Number", 100}, {"Job Name", 100}, {"Job GUID", 200}, {"Created Date", 180}, {"Character Set ID", 150}, {"Internal Dump Flag", 150}, {"Platform Name", 120}, {"Instance Name", 120}, {"Language Name", 120}, {"Dump File Block Size", 180}, {"Direct Path Mode", 150}, {"Encryption Password Mode", 180}, {"Master Table Piece Count", 200}, {"Master Table Piece Number", 200}, {"Master Table Present", 180}, {"Metadata Compressed", 180}, {"Table Data Compressed", 180}, {"Metadata Encrypted", 180}, {"Table Data Encrypted", 180}, {"TDE Columns Encrypted", 180}};
inline constexpr int kWidthCodes101[] = {101};
inline constexpr ColumnWidth kWidths101[] = {{"Name", 200}, {"Owner", 120}, {"Path", 400}};
inline constexpr int kWidthCodes138[] = {138};
inline constexpr ColumnWidth kWidths138[] = {{"Name", 200}, {"Type", 100}, {"Status", 100}, {"Auth ID", 100}, {"Created Date", 150}, {"Last DDL Time", 150}, {"Timestamp", 150}, {"Aggregate", 100}, {"Pipelined", 100}, {"Parallel", 100}, {"Deterministic", 100}, {"Interface", 100}, {"Debug", 100}, {"Implementation Type Name", 180}, {"Implementation Type Owner", 180}};
inline constexpr int kWidthCodes225[] = {225};
inline constexpr ColumnWidth kWidths225[] = {{"Name", 200}, {"Type", 100}, {"Status", 100}, {"Table Owner", 120}, {"Table Name", 200}, {"Table Type", 100}, {"Tablespace Name", 120}, {"Compressed", 100}, {"Prefix Length", 100}, {"Parallel", 100}, {"Degree", 100}, {"Unique", 100}, {"Partitioned", 100}, {"Temporary", 100}, {"Generated", 100}, {"Secondary", 100}, {"Logging", 100}, {"Visible", 100}, {"Number Of Rows", 120}, {"Number Of Instances", 150}, {"Last Analyze Time", 150}, {"Function-based Index Status", 180}, {"Join Index", 100}, {"IOT Redundant PKey Elim", 180}, {"Column", 100}, {"Index Type Schema", 150}, {"Index Type Name", 150}, {"Index Type Parameter", 150}, {"Domain Index Status", 150}, {"Domain Index OPStatus", 150}, {"Domain Index Management", 180}, {"Buffer Pool", 100}};
inline constexpr int kWidthCodes244[] = {244};
inline constexpr ColumnWidth kWidths244[] = {{"Name", 200}, {"Type", 100}, {"Status", 100}, {"Created Date", 150}, {"Last DDL Time", 150}, {"Timestamp", 150}, {"Long Name", 400}};
inline constexpr int kWidthCodes265[] = {265};
inline constexpr ColumnWidth kWidths265[] = {{"Name", 200}, {"Staleness", 100}, {"Stale Since", 150}, {"Compile State", 100}, {"After Fast Refresh", 120}, {"Build Type", 100}, {"Tablespace", 120}, {"Refresh Mode", 100}, {"Refresh Method", 100}, {"Last Refresh Type", 150}, {"Last Refresh Time", 150}, {"Fast Refreshable", 100}, {"Updatable", 100}, {"Rewrite Enabled", 120}, {"Compress", 100}, {"Cache", 100}, {"Row Movement", 100}, {"Use No Index", 100}, {"Update Log", 120}, {"Master Link", 120}, {"Master Rollback Segment", 180}, {"Rewrite Capability", 120}, {"Comment", 200}};
inline constexpr int kWidthCodes267[] = {267};
inline constexpr ColumnWidth kWidths267[] = {{"Name", 200}, {"Log Table Name", 200}, {"Tablespace", 120}, {"Logging", 100}, {"Cache", 100}, {"Include New Values", 120}, {"Parallel", 100}, {"Degree", 100}, {"With Object ID", 120}, {"With Row ID", 120}, {"With Primary Key", 120}, {"With Sequence", 120}, {"Filter Columns", 120}, {"Enable Row Movement", 150}, {"Purge Asynchronously", 150}, {"Purge Deferred", 100}, {"Purge Start Time", 150}, {"Purge Interval", 120}, {"Last Purge Time", 150}, {"Last Purge Status", 120}, {"Number Of Rows Purged", 150}, {"Commit SCN-Based", 120}, {"Buffer Pool", 100}};
inline constexpr int kWidthCodes306[] = {306};
inline constexpr ColumnWidth kWidths306[] = {{"Name", 200}, {"Status", 100}, {"Body Status", 100}, {"Created Date", 180}, {"Last DDL Time", 180}, {"Timestamp", 180}, {"Has Body", 100}, {"Debug", 100}, {"Temporary", 100}, {"Generated", 100}, {"Edition Name", 120}, {"Namespace", 120}};
inline constexpr int kWidthCodes376_460[] = {376, 460};
inline constexpr ColumnWidth kWidths376_460[] = {{"Name", 200}, {"Database Link", 120}, {"Object Schema", 120}, {"Object Name", 200}, {"Editionable", 100}};
inline constexpr int kWidthCodes385[] = {385};
inline constexpr ColumnWidth kWidths385[] = {{"Name", 200}, {"Original Name", 200}, {"Tablespace Name", 120}, {"Type", 100}, {"Operation", 100}, {"Created Date", 150}, {"Drop Time", 150}, {"Partition Name", 150}, {"Can Undrop", 100}, {"Can Purge", 100}, {"Drop SCN", 100}, {"Base Object", 100}, {"Purge Object", 100}, {"Space", 100}, {"Related", 100}};
inline constexpr int kWidthCodes394[] = {394};
inline constexpr ColumnWidth kWidths394[] = {{"Name", 300}, {"Authentication", 100}};
inline constexpr int kWidthCodes411[] = {411};
inline constexpr ColumnWidth kWidths411[] = {{"Name", 200}, {"Last Value", 120}, {"Increment", 120}, {"Minimum Value", 120}, {"Maximum Value", 120}, {"Cache Size", 120}, {"Cycled", 100}, {"Ordered", 100}};
inline constexpr int kWidthCodes472[] = {472};
inline constexpr ColumnWidth kWidths472[] = {{"Name", 200}, {"Status", 100}, {"Tablespace Name", 120}, {"Cluster Name", 120}, {"Cluster Owner", 120}, {"IOT Name", 120}, {"IOT Type", 120}, {"Logging", 100}, {"Backed Up", 100}, {"Number Of Rows", 120}, {"Degree", 100}, {"Number Of Instances", 150}, {"Cache", 100}, {"Table Lock", 100}, {"Sample Size", 100}, {"Last Analyze Time", 150}, {"Partitioned", 100}, {"Temporary", 100}, {"Secondary", 100}, {"Nested", 100}, {"Monitoring", 100}, {"Dependencies", 100}, {"Row Movement", 100}, {"Compression", 100}, {"Generated", 100}, {"Buffer Pool", 100}, {"Comment", 200}};
inline constexpr int kWidthCodes500[] = {500};
inline constexpr ColumnWidth kWidths500[] = {{"Name", 200}, {"Status", 100}, {"Used", 100}, {"Used Size", 100}, {"Free Size", 100}, {"Size", 100}, {"Block Size", 100}, {"Uniform Size", 100}, {"Segment Space Management", 180}, {"Plugged In", 100}, {"Type", 100}, {"File Type", 100}, {"Minimum Extent Length", 150}, {"Table Compression", 120}, {"Allocation", 100}, {"Logging", 100}, {"Force Logging", 100}, {"Retention", 100}, {"Tablespace Group", 120}, {"Flashback On", 100}, {"Encrypted", 100}, {"Encryption Algorithm", 120}, {"Initial Extent", 100}, {"Next Extent", 100}, {"Minimum Extent", 100}, {"Maximum Extent", 100}, {"Maximum Size", 100}, {"Percentage Increase", 120}};
inline constexpr int kWidthCodes505[] = {505};
inline constexpr ColumnWidth kWidths505[] = {{"Name", 200}, {"Type", 100}, {"Action Type", 100}, {"Status", 100}, {"Enabled", 100}, {"Fires", 150}, {"Cross Edition", 100}, {"Table Owner", 120}, {"Table Name", 120}, {"Columns", 200}, {"Nested Column", 120}, {"Events", 200}, {"Referencing Old", 120}, {"Referencing New", 120}, {"Referencing Parent", 120}};
inline constexpr int kWidthCodes510[] = {510};
inline constexpr ColumnWidth kWidths510[] = {{"Name", 200}, {"Type", 100}, {"Status", 100}, {"Body Status", 100}, {"Has Body", 100}, {"Debug", 100}, {"Predefined", 100}, {"Incomplete", 100}, {"Final", 100}, {"Instantiable", 100}, {"Attributes", 100}, {"Local Attributes", 100}, {"Methods", 100}, {"Local Methods", 100}, {"Supertype Owner", 120}, {"Supertype", 120}};
inline constexpr int kWidthCodes531[] = {531};
inline constexpr ColumnWidth kWidths531[] = {{"Name", 200}, {"User ID", 100}, {"Authentication", 100}, {"Edition Enabled", 120}, {"Oracle Maintained", 120}, {"Account Status", 150}, {"Created Date", 150}, {"Expiry Time", 180}, {"Lock Time", 150}, {"Default Tablespace", 120}, {"Temporary Tablespace", 120}, {"Profile", 100}, {"Initial RSRC Consumer Group", 200}, {"External Name", 100}, {"X500 Distinguished Name", 180}};
inline constexpr int kWidthCodes543[] = {543};
inline constexpr ColumnWidth kWidths543[] = {{"Name", 200}, {"Status", 100}, {"Text Length", 100}, {"Type", 120}, {"Type Length", 100}, {"OID Text", 120}, {"OID Text Length", 100}, {"View Type", 100}, {"View Type Owner", 120}, {"Superview Name", 120}, {"Editioning View", 120}, {"Read Only", 100}, {"Comment", 200}};
inline constexpr int kWidthCodes549[] = {549};
inline constexpr ColumnWidth kWidths549[] = {{"Name", 200}, {"Internal Object Name", 300}, {"Qualified Schema URL", 200}, {"Schema ID", 300}, {"Hierarchy Type", 100}, {"Local", 100}, {"Binary", 100}, {"Hidden", 100}};
inline constexpr int kWidthCodes9[] = {9};
inline constexpr ColumnWidth kWidths9[] = {{"Name", 200}, {"Owner", 100}, {"Permission Set", 100}, {"Visible", 100}, {"Comment", 200}};
inline constexpr int kWidthCodes14[] = {14};
inline constexpr ColumnWidth kWidths14[] = {{"Name", 200}, {"Type", 100}, {"Physical Path", 400}};
inline constexpr int kWidthCodes49[] = {49};
inline constexpr ColumnWidth kWidths49[] = {{"Name", 200}, {"Object ID", 100}, {"Execute As", 120}, {"Created Date", 180}, {"Modified Date", 180}, {"Definition Type", 120}, {"Enabled", 100}, {"Encrypted", 100}, {"Comment", 200}};
inline constexpr int kWidthCodes140[] = {140};
inline constexpr ColumnWidth kWidths140[] = {{"Name", 200}, {"Object ID", 100}, {"Type", 120}, {"Created Date", 180}, {"Modified Date", 180}, {"Encrypted", 100}, {"Compressed", 100}, {"Use ANSI Nulls", 120}, {"Schema Bound", 120}, {"Use Database Collation", 150}, {"Recompiled", 100}, {"Null On Null Input", 150}, {"Auto Executed", 120}, {"Execution Replicated", 150}, {"Repl Serializable Only", 150}, {"Skip Repl Constraints", 150}, {"Execute As", 120}, {"Assembly", 120}, {"Assembly Class", 120}, {"Assembly Method", 120}, {"Comment", 200}};
inline constexpr int kWidthCodes228[] = {228};
inline constexpr ColumnWidth kWidths228[] = {{"Name", 200}, {"Type", 120}, {"Object Type", 120}, {"Object Name", 120}, {"Enabled", 100}, {"Primary Key", 100}, {"Unique", 100}, {"Unique Constraint", 120}, {"Ignore Duplicate Key", 150}, {"Recompute Statistics", 150}, {"Allow Row Locks", 120}, {"Allow Page Locks", 120}, {"Padded", 100}, {"Fill Factor", 100}, {"Comment", 200}};
inline constexpr int kWidthCodes257[] = {257};
inline constexpr ColumnWidth kWidths257[] = {{"Name", 200}, {"Product Name", 120}, {"Provider Name", 120}, {"Provider String", 200}, {"Data Source", 200}, {"Location", 120}, {"Catalog", 120}, {"Collation", 120}, {"Modified Date", 180}, {"Connect Timeout", 100}, {"Query Timeout", 100}, {"System", 100}};
inline constexpr int kWidthCodes310[] = {310};
inline constexpr ColumnWidth kWidths310[] = {{"Name", 200}, {"Number Of Partitions", 180}, {"Value Type", 180}, {"Boundary Value On", 120}, {"Value Size", 180}, {"Value Scale", 180}, {"Value Collation", 180}, {"Comment", 200}};
inline constexpr int kWidthCodes312[] = {312};
inline constexpr ColumnWidth kWidths312[] = {{"Name", 200}, {"Partition Function", 180}, {"Number Of Partitions", 200}, {"Map To Filegroup", 250}, {"Comment", 200}};
inline constexpr int kWidthCodes434[] = {434};
inline constexpr ColumnWidth kWidths434[] = {{"Name", 200}, {"Object ID", 100}, {"Type", 120}, {"Execute As", 120}, {"Created Date", 180}, {"Modified Date", 180}, {"Definition Type", 120}, {"Enabled", 100}, {"Encrypted", 100}};
inline constexpr int kWidthCodes443[] = {443};
inline constexpr ColumnWidth kWidths443[] = {{"Name", 200}, {"Type", 120}, {"Compatibility Level", 120}, {"Position", 100}, {"Media Set ID", 100}, {"Description", 120}, {"Start Time", 180}, {"Finish Time", 180}, {"Expiry Time", 180}, {"Size", 100}, {"Compressed Size", 120}, {"First LSN", 150}, {"Last LSN", 150}, {"Checkpoint LSN", 150}, {"Database Backup LSN", 150}, {"Differential Base LSN", 150}, {"Copy Only", 100}, {"Password Protected", 120}};
inline constexpr int kWidthCodes461[] = {461};
inline constexpr ColumnWidth kWidths461[] = {{"Name", 200}, {"Object ID", 100}, {"Server Name", 120}, {"Database Name", 120}, {"Schema Name", 120}, {"Object Name", 120}, {"Object Type", 120}, {"Created Date", 180}, {"Modified Date", 180}, {"Comment", 200}};
inline constexpr int kWidthCodes482[] = {482};
inline constexpr ColumnWidth kWidths482[] = {{"Name", 200}, {"Object ID", 100}, {"Created Date", 150}, {"Modified Date", 150}, {"System Table", 100}, {"Number Of Rows", 100}, {"Comment", 200}};
inline constexpr int kWidthCodes508[] = {508};
inline constexpr ColumnWidth kWidths508[] = {{"Name", 200}, {"Object ID", 100}, {"Type", 120}, {"Object Name", 120}, {"Fire", 100}, {"Execute As", 120}, {"Created Date", 180}, {"Modified Date", 180}, {"Definition Type", 120}, {"Enabled", 100}, {"Encrypted", 100}, {"Not for Replication", 150}, {"With Append", 100}, {"Comment", 200}};
inline constexpr int kWidthCodes546[] = {546};
inline constexpr ColumnWidth kWidths546[] = {{"Name", 200}, {"OID", 100}, {"Created Date", 150}, {"Modified Date", 150}, {"Encrypted", 100}, {"Schema Bound", 100}, {"View Metadata", 120}, {"With Check Option", 150}, {"Has Index", 100}, {"Indexable", 100}, {"Has Replication Filter", 180}, {"System View", 100}, {"Replicated", 100}, {"Use ANSI Nulls", 150}, {"Use Quoted Identifier", 180}, {"Comment", 200}};
inline constexpr int kWidthCodes227[] = {227};
inline constexpr ColumnWidth kWidths227[] = {{"Name", 200}, {"Unique", 100}, {"Auto Index", 100}, {"Table Name", 200}, {"Root Page", 100}};
inline constexpr int kWidthCodes481[] = {481};
inline constexpr ColumnWidth kWidths481[] = {{"Name", 200}, {"Root Page", 100}, {"Has Indexes", 100}, {"Has Triggers", 100}};
inline constexpr int kWidthCodes507[] = {507};
inline constexpr ColumnWidth kWidths507[] = {{"Name", 200}, {"Type", 100}, {"Table Name", 200}, {"Fire", 100}};
inline constexpr int kWidthCodes533[] = {533};
inline constexpr ColumnWidth kWidths533[] = {{"Name", 200}, {"Administrator", 200}};
inline constexpr int kWidthCodes545[] = {545};
inline constexpr ColumnWidth kWidths545[] = {{"Name", 200}};
inline constexpr int kWidthCodes146[] = {146};
inline constexpr ColumnWidth kWidths146[] = {{"Name", 200}, {"Number Of Files", 100}, {"Size", 100}};
inline constexpr int kWidthCodes229[] = {229};
inline constexpr ColumnWidth kWidths229[] = {{"Name", 200}, {"Index Type", 100}, {"Collection Name", 120}, {"Unique", 100}, {"Background", 100}, {"Sparse", 100}, {"Expire After (Seconds)", 180}, {"Version", 100}, {"Size", 100}};
inline constexpr int kWidthCodes392[] = {392};
inline constexpr ColumnWidth kWidths392[] = {{"Name", 200}, {"Built-In", 80}};
inline constexpr int kWidthCodes471[] = {471};
inline constexpr ColumnWidth kWidths471[] = {{"Name", 200}, {"Number of Documents", 100}, {"Total Size in Memory", 100}, {"Average Size of Objects", 100}, {"Storage Size", 100}, {"Number of Indexes", 100}, {"Total Size of Indexes", 100}};
inline constexpr int kWidthCodes529[] = {529};
inline constexpr ColumnWidth kWidths529[] = {{"Name", 200}};
inline constexpr int kWidthCodes542[] = {542};
inline constexpr ColumnWidth kWidths542[] = {{"Name", 200}, {"Collection/View", 200}};

inline constexpr ColumnWidthsRow kColumnWidths[] = {
    {kWidthCodes15_270_401, kWidths15_270_401},
    {kWidthCodes377_263, kWidths377_263},
    {kWidthCodes106_107, kWidths106_107},
    {kWidthCodes136_137, kWidths136_137},
    {kWidthCodes469_470, kWidths469_470},
    {kWidthCodes528, kWidths528},
    {kWidthCodes530, kWidths530},
    {kWidthCodes540_541, kWidths540_541},
    {kWidthCodes0, kWidths0},
    {kWidthCodes20, kWidths20},
    {kWidthCodes48, kWidths48},
    {kWidthCodes103, kWidths103},
    {kWidthCodes131, kWidths131},
    {kWidthCodes139, kWidths139},
    {kWidthCodes149, kWidths149},
    {kWidthCodes226, kWidths226},
    {kWidthCodes256, kWidths256},
    {kWidthCodes266, kWidths266},
    {kWidthCodes301, kWidths301},
    {kWidthCodes303, kWidths303},
    {kWidthCodes395, kWidths395},
    {kWidthCodes412, kWidths412},
    {kWidthCodes476, kWidths476},
    {kWidthCodes501, kWidths501},
    {kWidthCodes506, kWidths506},
    {kWidthCodes515, kWidths515},
    {kWidthCodes532, kWidths532},
    {kWidthCodes544, kWidths544},
    {kWidthCodes53_375, kWidths53_375},
    {kWidthCodes58, kWidths58},
    {kWidthCodes101, kWidths101},
    {kWidthCodes138, kWidths138},
    {kWidthCodes225, kWidths225},
    {kWidthCodes244, kWidths244},
    {kWidthCodes265, kWidths265},
    {kWidthCodes267, kWidths267},
    {kWidthCodes306, kWidths306},
    {kWidthCodes376_460, kWidths376_460},
    {kWidthCodes385, kWidths385},
    {kWidthCodes394, kWidths394},
    {kWidthCodes411, kWidths411},
    {kWidthCodes472, kWidths472},
    {kWidthCodes500, kWidths500},
    {kWidthCodes505, kWidths505},
    {kWidthCodes510, kWidths510},
    {kWidthCodes531, kWidths531},
    {kWidthCodes543, kWidths543},
    {kWidthCodes549, kWidths549},
    {kWidthCodes9, kWidths9},
    {kWidthCodes14, kWidths14},
    {kWidthCodes49, kWidths49},
    {kWidthCodes140, kWidths140},
    {kWidthCodes228, kWidths228},
    {kWidthCodes257, kWidths257},
    {kWidthCodes310, kWidths310},
    {kWidthCodes312, kWidths312},
    {kWidthCodes434, kWidths434},
    {kWidthCodes443, kWidths443},
    {kWidthCodes461, kWidths461},
    {kWidthCodes482, kWidths482},
    {kWidthCodes508, kWidths508},
    {kWidthCodes546, kWidths546},
    {kWidthCodes227, kWidths227},
    {kWidthCodes481, kWidths481},
    {kWidthCodes507, kWidths507},
    {kWidthCodes533, kWidths533},
    {kWidthCodes545, kWidths545},
    {kWidthCodes146, kWidths146},
    {kWidthCodes229, kWidths229},
    {kWidthCodes392, kWidths392},
    {kWidthCodes471, kWidths471},
    {kWidthCodes529, kWidths529},
    {kWidthCodes542, kWidths542},
};

}  // namespace objectlist::columns

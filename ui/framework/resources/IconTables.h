// The image tables by icon code, one per size or purpose. Row n of a table is the image of icon code n; a
// composed row draws an overlay over the plain row `base` of the same table; an empty row is a code the table
// leaves unused. Generated once from the table listings; edit the rows here.
#pragma once

#include "ui/framework/resources/IconRow.h"

namespace framework::icons {

inline constexpr IconRow k14x14[23] = {
    plain("OV_14_MySQL_On"),  // 0
    composed(0, "OV_14_Sync_Pending"),  // 1
    composed(0, "OV_14_Sync_Success"),  // 2
    plain("OV_14_MariaDB_On"),  // 3
    composed(3, "OV_14_Sync_Pending"),  // 4
    composed(3, "OV_14_Sync_Success"),  // 5
    plain("OV_14_SQL_Sever_On"),  // 6
    composed(6, "OV_14_Sync_Pending"),  // 7
    composed(6, "OV_14_Sync_Success"),  // 8
    plain("OV_14_Postgre_SQL_On"),  // 9
    composed(9, "OV_14_Sync_Pending"),  // 10
    composed(9, "OV_14_Sync_Success"),  // 11
    plain("OV_14_Oracle_On"),  // 12
    composed(12, "OV_14_Sync_Pending"),  // 13
    composed(12, "OV_14_Sync_Success"),  // 14
    plain("OV_14_SQLite_On"),  // 15
    composed(15, "OV_14_Sync_Pending"),  // 16
    composed(15, "OV_14_Sync_Success"),  // 17
    plain("OV_14_MongoDB_On"),  // 18
    composed(18, "OV_14_Sync_Pending"),  // 19
    composed(18, "OV_14_Sync_Success"),  // 20
    plain("OV_14_Database_On"),  // 21
    plain("OV_14_Schema_On"),  // 22
};

inline constexpr IconRow k16x16[545] = {
    plain("OV_MySQL_On"),  // 0
    composed(0, "OV_Sync_Pending"),  // 1
    composed(0, "OV_Sync_Success"),  // 2
    plain("OV_MySQL_Off"),  // 3
    composed(3, "OV_Sync_Pending"),  // 4
    composed(3, "OV_Sync_Success"),  // 5
    plain("OV_MariaDB_On"),  // 6
    composed(6, "OV_Sync_Pending"),  // 7
    composed(6, "OV_Sync_Success"),  // 8
    plain("OV_MariaDB_Off"),  // 9
    composed(9, "OV_Sync_Pending"),  // 10
    composed(9, "OV_Sync_Success"),  // 11
    plain("OV_SQL_Sever_On"),  // 12
    composed(12, "OV_Sync_Pending"),  // 13
    composed(12, "OV_Sync_Success"),  // 14
    plain("OV_SQL_Sever_Off"),  // 15
    composed(15, "OV_Sync_Pending"),  // 16
    composed(15, "OV_Sync_Success"),  // 17
    plain("OV_Postgre_SQL_On"),  // 18
    composed(18, "OV_Sync_Pending"),  // 19
    composed(18, "OV_Sync_Success"),  // 20
    plain("OV_Postgre_SQL_Off"),  // 21
    composed(21, "OV_Sync_Pending"),  // 22
    composed(21, "OV_Sync_Success"),  // 23
    plain("OV_Oracle_On"),  // 24
    composed(24, "OV_Sync_Pending"),  // 25
    composed(24, "OV_Sync_Success"),  // 26
    plain("OV_Oracle_Off"),  // 27
    composed(27, "OV_Sync_Pending"),  // 28
    composed(27, "OV_Sync_Success"),  // 29
    plain("OV_SQLite_On"),  // 30
    composed(30, "OV_Sync_Pending"),  // 31
    composed(30, "OV_Sync_Success"),  // 32
    plain("OV_SQLite_Off"),  // 33
    composed(33, "OV_Sync_Pending"),  // 34
    composed(33, "OV_Sync_Success"),  // 35
    plain("OV_MongoDB_On"),  // 36
    composed(36, "OV_Sync_Pending"),  // 37
    composed(36, "OV_Sync_Success"),  // 38
    plain("OV_MongoDB_Off"),  // 39
    composed(39, "OV_Sync_Pending"),  // 40
    composed(39, "OV_Sync_Success"),  // 41
    plain("OV_Alibaba_Cloud_MySQL_On"),  // 42
    composed(42, "OV_Sync_Pending"),  // 43
    composed(42, "OV_Sync_Success"),  // 44
    plain("OV_Alibaba_Cloud_MySQL_Off"),  // 45
    composed(45, "OV_Sync_Pending"),  // 46
    composed(45, "OV_Sync_Success"),  // 47
    plain("OV_Alibaba_Cloud_SQL_Sever_On"),  // 48
    composed(48, "OV_Sync_Pending"),  // 49
    composed(48, "OV_Sync_Success"),  // 50
    plain("OV_Alibaba_Cloud_SQL_Sever_Off"),  // 51
    composed(51, "OV_Sync_Pending"),  // 52
    composed(51, "OV_Sync_Success"),  // 53
    plain("OV_Alibaba_Cloud_Postgre_SQL_On"),  // 54
    composed(54, "OV_Sync_Pending"),  // 55
    composed(54, "OV_Sync_Success"),  // 56
    plain("OV_Alibaba_Cloud_Postgre_SQL_Off"),  // 57
    composed(57, "OV_Sync_Pending"),  // 58
    composed(57, "OV_Sync_Success"),  // 59
    plain("OV_Alibaba_Cloud_MongoDB_On"),  // 60
    composed(60, "OV_Sync_Pending"),  // 61
    composed(60, "OV_Sync_Success"),  // 62
    plain("OV_Alibaba_Cloud_MongoDB_Off"),  // 63
    composed(63, "OV_Sync_Pending"),  // 64
    composed(63, "OV_Sync_Success"),  // 65
    plain("OV_Amazon_Aurora_On"),  // 66
    composed(66, "OV_Sync_Pending"),  // 67
    composed(66, "OV_Sync_Success"),  // 68
    plain("OV_Amazon_Aurora_Off"),  // 69
    composed(69, "OV_Sync_Pending"),  // 70
    composed(69, "OV_Sync_Success"),  // 71
    plain("OV_Amazon_Aurora_On"),  // 72
    composed(72, "OV_Sync_Pending"),  // 73
    composed(72, "OV_Sync_Success"),  // 74
    plain("OV_Amazon_Aurora_Off"),  // 75
    composed(75, "OV_Sync_Pending"),  // 76
    composed(75, "OV_Sync_Success"),  // 77
    plain("OV_AmazonRDS_MongoDB_On"),  // 78
    composed(78, "OV_Sync_Pending"),  // 79
    composed(78, "OV_Sync_Success"),  // 80
    plain("OV_AmazonRDS_MongoDB_Off"),  // 81
    composed(81, "OV_Sync_Pending"),  // 82
    composed(81, "OV_Sync_Success"),  // 83
    plain("OV_AmazonRDS_MySQL_On"),  // 84
    composed(84, "OV_Sync_Pending"),  // 85
    composed(84, "OV_Sync_Success"),  // 86
    plain("OV_AmazonRDS_MySQL_Off"),  // 87
    composed(87, "OV_Sync_Pending"),  // 88
    composed(87, "OV_Sync_Success"),  // 89
    plain("OV_AmazonRDS_MariaDB_On"),  // 90
    composed(90, "OV_Sync_Pending"),  // 91
    composed(90, "OV_Sync_Success"),  // 92
    plain("OV_AmazonRDS_MariaDB_Off"),  // 93
    composed(93, "OV_Sync_Pending"),  // 94
    composed(93, "OV_Sync_Success"),  // 95
    plain("OV_AmazonRDS_SQL_Sever_On"),  // 96
    composed(96, "OV_Sync_Pending"),  // 97
    composed(96, "OV_Sync_Success"),  // 98
    plain("OV_AmazonRDS_SQL_Sever_Off"),  // 99
    composed(99, "OV_Sync_Pending"),  // 100
    composed(99, "OV_Sync_Success"),  // 101
    plain("OV_AmazonRDS_Postgre_SQL_On"),  // 102
    composed(102, "OV_Sync_Pending"),  // 103
    composed(102, "OV_Sync_Success"),  // 104
    plain("OV_AmazonRDS_Postgre_SQL_Off"),  // 105
    composed(105, "OV_Sync_Pending"),  // 106
    composed(105, "OV_Sync_Success"),  // 107
    plain("OV_AmazonRDS_Oracle_On"),  // 108
    composed(108, "OV_Sync_Pending"),  // 109
    composed(108, "OV_Sync_Success"),  // 110
    plain("OV_AmazonRDS_Oracle_Off"),  // 111
    composed(111, "OV_Sync_Pending"),  // 112
    composed(111, "OV_Sync_Success"),  // 113
    plain("OV_AmazonRDS_Redshift_On"),  // 114
    composed(114, "OV_Sync_Pending"),  // 115
    composed(114, "OV_Sync_Success"),  // 116
    plain("OV_AmazonRDS_Redshift_Off"),  // 117
    composed(117, "OV_Sync_Pending"),  // 118
    composed(117, "OV_Sync_Success"),  // 119
    plain("OV_Google_Cloud_On"),  // 120
    composed(120, "OV_Sync_Pending"),  // 121
    composed(120, "OV_Sync_Success"),  // 122
    plain("OV_Google_Cloud_Off"),  // 123
    composed(123, "OV_Sync_Pending"),  // 124
    composed(123, "OV_Sync_Success"),  // 125
    plain("OV_Google_Cloud_PostgreSQL_On"),  // 126
    composed(126, "OV_Sync_Pending"),  // 127
    composed(126, "OV_Sync_Success"),  // 128
    plain("OV_Google_Cloud_PostgreSQL_Off"),  // 129
    composed(129, "OV_Sync_Pending"),  // 130
    composed(129, "OV_Sync_Success"),  // 131
    plain("OV_Huawei_Cloud_MySQL_On"),  // 132
    composed(132, "OV_Sync_Pending"),  // 133
    composed(132, "OV_Sync_Success"),  // 134
    plain("OV_Huawei_Cloud_MySQL_Off"),  // 135
    composed(135, "OV_Sync_Pending"),  // 136
    composed(135, "OV_Sync_Success"),  // 137
    plain("OV_Huawei_Cloud_PostgreSQL_On"),  // 138
    composed(138, "OV_Sync_Pending"),  // 139
    composed(138, "OV_Sync_Success"),  // 140
    plain("OV_Huawei_Cloud_PostgreSQL_Off"),  // 141
    composed(141, "OV_Sync_Pending"),  // 142
    composed(141, "OV_Sync_Success"),  // 143
    plain("OV_Huawei_Cloud_SQL_Sever_On"),  // 144
    composed(144, "OV_Sync_Pending"),  // 145
    composed(144, "OV_Sync_Success"),  // 146
    plain("OV_Huawei_Cloud_SQL_Sever_Off"),  // 147
    composed(147, "OV_Sync_Pending"),  // 148
    composed(147, "OV_Sync_Success"),  // 149
    plain("OV_Huawei_Cloud_MongoDB_On"),  // 150
    composed(150, "OV_Sync_Pending"),  // 151
    composed(150, "OV_Sync_Success"),  // 152
    plain("OV_Huawei_Cloud_MongoDB_Off"),  // 153
    composed(153, "OV_Sync_Pending"),  // 154
    composed(153, "OV_Sync_Success"),  // 155
    plain("OV_Microsoft_Azure_MySQL"),  // 156
    composed(156, "OV_Sync_Pending"),  // 157
    composed(156, "OV_Sync_Success"),  // 158
    plain("OV_Microsoft_Azure_MySQL_Off"),  // 159
    composed(159, "OV_Sync_Pending"),  // 160
    composed(159, "OV_Sync_Success"),  // 161
    plain("OV_Microsoft_Azure_PostgreSQL"),  // 162
    composed(162, "OV_Sync_Pending"),  // 163
    composed(162, "OV_Sync_Success"),  // 164
    plain("OV_Microsoft_Azure_PostgreSQL_Off"),  // 165
    composed(165, "OV_Sync_Pending"),  // 166
    composed(165, "OV_Sync_Success"),  // 167
    plain("OV_Microsoft_Azure_MariaDB"),  // 168
    composed(168, "OV_Sync_Pending"),  // 169
    composed(168, "OV_Sync_Success"),  // 170
    plain("OV_Microsoft_Azure_MariaDB_Off"),  // 171
    composed(171, "OV_Sync_Pending"),  // 172
    composed(171, "OV_Sync_Success"),  // 173
    plain("OV_Oracle_Cloud_On"),  // 174
    composed(174, "OV_Sync_Pending"),  // 175
    composed(174, "OV_Sync_Success"),  // 176
    plain("OV_Oracle_Cloud_Off"),  // 177
    composed(177, "OV_Sync_Pending"),  // 178
    composed(177, "OV_Sync_Success"),  // 179
    plain("OV_Oracle_Cloud_MySQL_On"),  // 180
    composed(180, "OV_Sync_Pending"),  // 181
    composed(180, "OV_Sync_Success"),  // 182
    plain("OV_Oracle_Cloud_MySQL_Off"),  // 183
    composed(183, "OV_Sync_Pending"),  // 184
    composed(183, "OV_Sync_Success"),  // 185
    plain("OV_Microsoft_Azure_SQL_Server_On"),  // 186
    composed(186, "OV_Sync_Pending"),  // 187
    composed(186, "OV_Sync_Success"),  // 188
    plain("OV_Microsoft_Azure_SQL_Server_Off"),  // 189
    composed(189, "OV_Sync_Pending"),  // 190
    composed(189, "OV_Sync_Success"),  // 191
    plain("OV_Tencent_Cloud_MySQL_On"),  // 192
    composed(192, "OV_Sync_Pending"),  // 193
    composed(192, "OV_Sync_Success"),  // 194
    plain("OV_Tencent_Cloud_MySQL_Off"),  // 195
    composed(195, "OV_Sync_Pending"),  // 196
    composed(195, "OV_Sync_Success"),  // 197
    plain("OV_Tencent_Cloud_PostgreSQL_On"),  // 198
    composed(198, "OV_Sync_Pending"),  // 199
    composed(198, "OV_Sync_Success"),  // 200
    plain("OV_Tencent_Cloud_PostgreSQL_Off"),  // 201
    composed(201, "OV_Sync_Pending"),  // 202
    composed(201, "OV_Sync_Success"),  // 203
    plain("OV_Tencent_Cloud_SQL_Sever_On"),  // 204
    composed(204, "OV_Sync_Pending"),  // 205
    composed(204, "OV_Sync_Success"),  // 206
    plain("OV_Tencent_Cloud_SQL_Sever_Off"),  // 207
    composed(207, "OV_Sync_Pending"),  // 208
    composed(207, "OV_Sync_Success"),  // 209
    plain("OV_Tencent_Cloud_MariaDB_On"),  // 210
    composed(210, "OV_Sync_Pending"),  // 211
    composed(210, "OV_Sync_Success"),  // 212
    plain("OV_Tencent_Cloud_MariaDB_Off"),  // 213
    composed(213, "OV_Sync_Pending"),  // 214
    composed(213, "OV_Sync_Success"),  // 215
    plain("OV_Tencent_Cloud_MongoDB_On"),  // 216
    composed(216, "OV_Sync_Pending"),  // 217
    composed(216, "OV_Sync_Success"),  // 218
    plain("OV_Tencent_Cloud_MongoDB_Off"),  // 219
    composed(219, "OV_Sync_Pending"),  // 220
    composed(219, "OV_Sync_Success"),  // 221
    plain("OV_Aggregate"),  // 222
    plain("OV_Application_Role"),  // 223
    plain("OV_Assembly"),  // 224
    plain("OV_Automation"),  // 225
    plain("OV_Automation_Event"),  // 226
    plain("OV_Backup"),  // 227
    plain("OV_Backup_Device"),  // 228
    plain("OV_Backup_Profile"),  // 229
    plain("OV_Cast"),  // 230
    plain("OV_Check"),  // 231
    plain("OV_Check_Light"),  // 232
    plain("OV_Column"),  // 233
    plain("OV_Column_Light"),  // 234
    plain("OV_Column_Priv"),  // 235
    plain("OV_Connect"),  // 236
    plain("OV_Connect_Error"),  // 237
    plain("OV_Console"),  // 238
    plain("OV_Conversion"),  // 239
    plain("OV_Database_Blue"),  // 240
    plain("OV_Database_Close"),  // 241
    plain("OV_Database_Green"),  // 242
    plain("OV_Database_Link"),  // 243
    plain("OV_Database_On"),  // 244
    plain("OV_Database_Priv"),  // 245
    plain("OV_Database_Role"),  // 246
    plain("OV_Database_User"),  // 247
    plain("OV_Data_Pump"),  // 248
    plain("OV_Data_Pump_Profile"),  // 249
    plain("OV_Data_Sync"),  // 250
    plain("OV_Data_Transfer"),  // 251
    plain("OV_Directory"),  // 252
    plain("OV_Domain"),  // 253
    plain("OV_Event"),  // 254
    plain("OV_Event_Light"),  // 255
    plain("OV_Exclude"),  // 256
    plain("OV_Exclude_Light"),  // 257
    plain("OV_Export"),  // 258
    plain("OV_Export_Materialized_View"),  // 259
    plain("OV_Export_Query"),  // 260
    plain("OV_Export_Table"),  // 261
    plain("OV_Export_View"),  // 262
    plain("OV_Find_In_Database"),  // 263
    plain("OV_Foreign_Key"),  // 264
    plain("OV_Foreign_Key_Light"),  // 265
    plain("OV_Foreign_Server"),  // 266
    plain("OV_Function"),  // 267
    composed(267, "OV_Error"),  // 268
    plain("OV_Function_Light"),  // 269
    plain("OV_Function_Priv"),  // 270
    plain("OV_History_Log"),  // 271
    plain("OV_Import"),  // 272
    plain("OV_Import_Table"),  // 273
    plain("OV_Index"),  // 274
    plain("OV_Index_Light"),  // 275
    plain("OV_Java"),  // 276
    plain("OV_Java_Class"),  // 277
    composed(277, "OV_Error"),  // 278
    composed(276, "OV_Error"),  // 279
    plain("OV_Java_Resource"),  // 280
    composed(280, "OV_Error"),  // 281
    plain("OV_Java_Source"),  // 282
    composed(282, "OV_Error"),  // 283
    plain("OV_Language"),  // 284
    plain("OV_Linked_Server"),  // 285
    plain("OV_User"),  // 286
    plain("OV_Maintain"),  // 287
    plain("OV_Map-reduce"),  // 288
    plain("OV_Materialized_View"),  // 289
    plain("OV_Materialized_View_Design"),  // 290
    plain("OV_Materialized_View_Log"),  // 291
    plain("OV_Model"),  // 292
    plain("OV_Model_Conceptual_File"),  // 293
    composed(293, "OV_Sync_Pending"),  // 294
    composed(293, "OV_Sync_Success"),  // 295
    plain("OV_Model_Logical_File"),  // 296
    composed(296, "OV_Sync_Pending"),  // 297
    composed(296, "OV_Sync_Success"),  // 298
    composed(292, "OV_Sync_Pending"),  // 299
    plain("OV_Model_Physical"),  // 300
    composed(300, "OV_Sync_Pending"),  // 301
    composed(300, "OV_Sync_Success"),  // 302
    composed(292, "OV_Sync_Success"),  // 303
    plain("OV_MongoDump"),  // 304
    plain("OV_MongoDump_Profile"),  // 305
    plain("OV_MongoExport"),  // 306
    plain("OV_MongoExport_Profile"),  // 307
    plain("OV_MongoImport"),  // 308
    plain("OV_MongoImport_Profile"),  // 309
    plain("OV_MongoRestore"),  // 310
    plain("OV_MongoRestore_Profile"),  // 311
    plain("OV_Divurur_Cloud"),  // 312
    plain("OV_Operator"),  // 313
    plain("OV_Operator_Class"),  // 314
    plain("OV_Others"),  // 315
    plain("OV_Package"),  // 316
    composed(316, "OV_Error"),  // 317
    plain("OV_Paritition"),  // 318
    plain("OV_Paritition_Function"),  // 319
    plain("OV_User_Privileges_Manager"),  // 320
    plain("OV_Procedure"),  // 321
    composed(321, "OV_Error"),  // 322
    plain("OV_Procedure_Light"),  // 323
    plain("OV_Procedure_Priv"),  // 324
    plain("OV_Project"),  // 325
    plain("OV_Project_Collaborate"),  // 326
    plain("OV_Public"),  // 327
    plain("OV_Query"),  // 328
    composed(328, "OV_Sync_Pending"),  // 329
    composed(328, "OV_Sync_Success"),  // 330
    plain("OV_Recycle_Bin"),  // 331
    plain("OV_Report"),  // 332
    plain("OV_Rule"),  // 333
    plain("OV_Rule_Light"),  // 334
    plain("OV_SchemaAnalysis_Profile"),  // 335
    plain("OV_Schema_Close"),  // 336
    plain("OV_Schema_On"),  // 337
    plain("OV_Sequence"),  // 338
    plain("OV_Sequence_Light"),  // 339
    plain("OV_Server_Monitor"),  // 340
    plain("OV_Server_Role"),  // 341
    plain("OV_Structure_Sync"),  // 342
    plain("OV_Synonym"),  // 343
    plain("OV_Table"),  // 344
    plain("OV_Tablespace"),  // 345
    plain("OV_Table_Design"),  // 346
    composed(344, "OV_Error"),  // 347
    plain("OV_Table_Light"),  // 348
    plain("OV_Table_Priv"),  // 349
    plain("OV_Table_Selected"),  // 350
    plain("OV_Trigger"),  // 351
    composed(351, "OV_Error"),  // 352
    plain("OV_Trigger_Light"),  // 353
    plain("OV_Type"),  // 354
    plain("OV_Type_Collection"),  // 355
    composed(355, "OV_Error"),  // 356
    composed(354, "OV_Error"),  // 357
    plain("OV_Type_Object"),  // 358
    composed(358, "OV_Error"),  // 359
    plain("OV_Unique"),  // 360
    plain("OV_Unique_Light"),  // 361
    plain("OV_User"),  // 362
    plain("OV_Variable_Blue"),  // 363
    plain("OV_Variable_Orange"),  // 364
    plain("OV_Variable_Red"),  // 365
    plain("OV_Variable_Yellow"),  // 366
    plain("OV_View"),  // 367
    plain("OV_View_Design"),  // 368
    plain("OV_View_Error"),  // 369
    plain("OV_View_Light"),  // 370
    plain("OV_View_Priv"),  // 371
    plain("OV_Model_Virtual_Group"),  // 372
    plain("OV_Model_Back_Level"),  // 373
    composed(372, "OV_Sync_Pending"),  // 374
    composed(372, "OV_Sync_Success"),  // 375
    plain("OV_XML_Schema"),  // 376
    plain("OV_Bucket"),  // 377
    plain("TB_Column"),  // 378
    plain("TB_Column_Selected"),  // 379
    plain("TB_DDL"),  // 380
    plain("TB_DDL_Selected"),  // 381
    plain("TB_General"),  // 382
    plain("TB_General_Selected"),  // 383
    plain("TB_Preview"),  // 384
    plain("TB_Preview_Selected"),  // 385
    plain("Tab_Project_Info"),  // 386
    plain("Tab_Project_Info_Selected"),  // 387
    plain("Tab_Snippet"),  // 388
    plain("Tab_Snippet_Selected"),  // 389
    plain("TB_Used_By"),  // 390
    plain("TB_Used_By_Selected"),  // 391
    plain("TB_Using"),  // 392
    plain("TB_Using_Selected"),  // 393
    plain("Tab_Color"),  // 394
    plain("Tab_Color_Selected"),  // 395
    plain("Tab_Table"),  // 396
    plain("Tab_Table_Selected"),  // 397
    plain("OV_Snippet_General"),  // 398
    plain("OV_Snippet_General_User"),  // 399
    plain("OV_Snippet_MariaDB"),  // 400
    plain("OV_Snippet_MariaDB_User"),  // 401
    plain("OV_Snippet_MongoDB"),  // 402
    plain("OV_Snippet_MongoDB_User"),  // 403
    plain("OV_Snippet_MySQL_User"),  // 404
    plain("OV_Snippet_MySQL"),  // 405
    plain("OV_Snippet_Oracle"),  // 406
    plain("OV_Snippet_Oracle_User"),  // 407
    plain("OV_Snippet_PostgreSQL"),  // 408
    plain("OV_Snippet_PostgreSQL_User"),  // 409
    plain("OV_Snippet_SQLite"),  // 410
    plain("OV_Snippet_SQLite_User"),  // 411
    plain("OV_Snippet_SQLServer"),  // 412
    plain("OV_Snippet_SQLServer_User"),  // 413
    plain("Button_Diagram"),  // 414
    plain("Button_Diagram_Selected"),  // 415
    plain("Button_Model"),  // 416
    plain("Button_Model_Selected"),  // 417
    plain("Button_Objects_Properties"),  // 418
    plain("Button_Objects_Properties_Selected"),  // 419
    plain("Button_Zoom_In"),  // 420
    plain("Button_Zoom_Out"),  // 421
    plain("OV_Model_Foreign_Key"),  // 422
    plain("OV_Model_Image"),  // 423
    plain("OV_Model_Label"),  // 424
    plain("OV_Model_Layer"),  // 425
    plain("OV_Model_Note"),  // 426
    plain("OV_Model_Shape"),  // 427
    plain("OV_Shape_Arrow"),  // 428
    plain("OV_Shape_Arrow_Grey"),  // 429
    plain("OV_Shape_Cloud"),  // 430
    plain("OV_Shape_Cloud_Grey"),  // 431
    plain("OV_Shape_Database"),  // 432
    plain("OV_Shape_Database_Grey"),  // 433
    plain("OV_Shape_Desktop"),  // 434
    plain("OV_Shape_Desktop_Grey"),  // 435
    plain("OV_Shape_Ellipse"),  // 436
    plain("OV_Shape_Ellipse_Grey"),  // 437
    plain("OV_Shape_Line"),  // 438
    plain("OV_Shape_Line_Grey"),  // 439
    plain("OV_Shape_Mobile"),  // 440
    plain("OV_Shape_Mobile_Grey"),  // 441
    plain("OV_Shape_Rectangle"),  // 442
    plain("OV_Shape_Rectangle_Grey"),  // 443
    plain("OV_Shape_Server"),  // 444
    plain("OV_Shape_Server_Grey"),  // 445
    plain("OV_Shape_Trigger"),  // 446
    plain("OV_Shape_Trigger_Grey"),  // 447
    plain("OV_Shape_User"),  // 448
    plain("OV_Shape_User_Grey"),  // 449
    plain("OV_Model_Table"),  // 450
    plain("OV_Model_Table_Selected"),  // 451
    plain("OV_Model_View"),  // 452
    plain("OV_Model_View_Selected"),  // 453
    plain("OV_Debugger_Breakpoint_Active"),  // 454
    plain("OV_Debugger_Breakpoint_Disable"),  // 455
    plain("OV_Debugger_Executing_Line"),  // 456
    plain("Tools_OV_Add_Green"),  // 457
    plain("Tools_OV_Add_Grey"),  // 458
    plain("Tools_OV_Add_Light_Green"),  // 459
    plain("Tools_OV_Arrow_Blue"),  // 460
    plain("Tools_OV_Arrow_Grey"),  // 461
    plain("Tools_OV_Arrow_Light_Blue"),  // 462
    plain("Tools_OV_Database_Blue"),  // 463
    plain("Tools_OV_Database_Green"),  // 464
    plain("Tools_OV_Database_Grey"),  // 465
    plain("Tools_OV_Data_Sync_Profile_General"),  // 466
    plain("Tools_OV_Data_Sync_Profile_MariaDB"),  // 467
    plain("Tools_OV_Data_Sync_Profile_MongoDB"),  // 468
    plain("Tools_OV_Data_Sync_Profile_MySQL"),  // 469
    plain("Tools_OV_Data_Sync_Profile_Oracle"),  // 470
    plain("Tools_OV_Data_Sync_Profile_PostgreSQL"),  // 471
    plain("Tools_OV_Data_Sync_Profile_SQLite"),  // 472
    plain("Tools_OV_Data_Sync_Profile_SQLServer"),  // 473
    plain("Tools_OV_Data_Transfer_Profile_General"),  // 474
    plain("Tools_OV_Data_Transfer_Profile_MariaDB"),  // 475
    plain("Tools_OV_Data_Transfer_Profile_MySQL"),  // 476
    plain("Tools_OV_Data_Transfer_Profile_MongoDB"),  // 477
    plain("Tools_OV_Data_Transfer_Profile_Oracle"),  // 478
    plain("Tools_OV_Data_Transfer_Profile_PostgreSQL"),  // 479
    plain("Tools_OV_Data_Transfer_Profile_SQLite"),  // 480
    plain("Tools_OV_Data_Transfer_Profile_SQLServer"),  // 481
    plain("Tools_OV_Delete_Grey"),  // 482
    plain("Tools_OV_Delete_Light_Red"),  // 483
    plain("Tools_OV_Delete_Red"),  // 484
    plain("Tools_OV_Equal_Grey"),  // 485
    plain("Tools_OV_MongoDump_Profile"),  // 486
    plain("Tools_OV_MongoRestore_Profile"),  // 487
    plain("Tools_Move_Down"),  // 488
    plain("Tools_Move_Up"),  // 489
    plain("Tools_OV_Select_All_Locked"),  // 490
    plain("Tools_Structure_Sync"),  // 491
    plain("Tools_OV_Structure_Sync_Profile_General"),  // 492
    plain("Tools_OV_Structure_Sync_Profile_MariaDB"),  // 493
    plain("Tools_OV_Structure_Sync_Profile_MySQL"),  // 494
    plain("Tools_OV_Structure_Sync_Profile_Oracle"),  // 495
    plain("Tools_OV_Structure_Sync_Profile_PostgreSQL"),  // 496
    plain("Tools_OV_Structure_Sync_Profile_SQLite"),  // 497
    plain("Tools_OV_Structure_Sync_Profile_SQLServer"),  // 498
    plain("OV_Attactment_Export_Materialized_View"),  // 499
    plain("OV_Attactment_Export_Query"),  // 500
    plain("OV_Attactment_Export_Table"),  // 501
    plain("OV_Attactment_Export_View"),  // 502
    plain("OV_Attactment_Report"),  // 503
    plain("Button_Connection"),  // 504
    plain("Button_Connection_Active"),  // 505
    plain("PB_filter"),  // 506
    plain("PB_Refresh"),  // 507
    plain("PB_Show_All"),  // 508
    plain("PB_Sort_Asc"),  // 509
    plain("PB_Sort_Desc"),  // 510
    plain("PB_Sort_Remove"),  // 511
    plain("OV_AnyResouce"),  // 512
    plain("OV_Automation_Arrow"),  // 513
    plain("TB_Bucket_File_Progress_Cancel"),  // 514
    plain("TB_Bucket_File_Progress_Error"),  // 515
    plain("TB_Bucket_File_Progress_Find"),  // 516
    plain("TB_Bucket_File_Progress_Pause"),  // 517
    plain("TB_Bucket_File_Progress_Start"),  // 518
    plain("TB_Bucket_File_Progress_Success"),  // 519
    plain("OV_ClusterResource"),  // 520
    plain("OV_Cross"),  // 521
    plain("OV_Deny"),  // 522
    plain("FB_Expand_Left"),  // 523
    plain("FB_Expand_Left_Selected"),  // 524
    plain("FB_Expand_Right"),  // 525
    plain("FB_Expand_Right_Selected"),  // 526
    plain("OV_Grant"),  // 527
    plain("OV_Grant_Option"),  // 528
    {},  // 529 unused
    {},  // 530 unused
    plain("OV_Revoke"),  // 531
    plain("OV_Sort_Asc"),  // 532
    plain("OV_Sort_Asc_Arrow"),  // 533
    plain("OV_Sort_Desc"),  // 534
    plain("OV_Sort_Desc_Arrow"),  // 535
    plain("OV_Sort_Remove"),  // 536
    plain("OV_Table_More_Actions"),  // 537
    plain("OV_Table_More_Actions_White"),  // 538
    plain("TB_Path_Arrow"),  // 539
    plain("TB_Expand_Column_16"),  // 540
    plain("TB_Collapse_Column_16"),  // 541
    plain("TB_Expand_Column_16_White"),  // 542
    plain("TB_Collapse_Column_16_White"),  // 543
    plain("OV_Tick"),  // 544
};

inline constexpr IconRow k64x64[328] = {
    plain("OV_64_MySQL_On"),  // 0
    composed(0, "OV_64_Sync_Pending"),  // 1
    composed(0, "OV_64_Sync_Success"),  // 2
    plain("OV_64_MySQL_Off"),  // 3
    composed(3, "OV_64_Sync_Pending"),  // 4
    composed(3, "OV_64_Sync_Success"),  // 5
    plain("OV_64_MariaDB_On"),  // 6
    composed(6, "OV_64_Sync_Pending"),  // 7
    composed(6, "OV_64_Sync_Success"),  // 8
    plain("OV_64_MariaDB_Off"),  // 9
    composed(9, "OV_64_Sync_Pending"),  // 10
    composed(9, "OV_64_Sync_Success"),  // 11
    plain("OV_64_SQL_Sever_On"),  // 12
    composed(12, "OV_64_Sync_Pending"),  // 13
    composed(12, "OV_64_Sync_Success"),  // 14
    plain("OV_64_SQL_Sever_Off"),  // 15
    composed(15, "OV_64_Sync_Pending"),  // 16
    composed(15, "OV_64_Sync_Success"),  // 17
    plain("OV_64_Postgre_SQL_On"),  // 18
    composed(18, "OV_64_Sync_Pending"),  // 19
    composed(18, "OV_64_Sync_Success"),  // 20
    plain("OV_64_Postgre_SQL_Off"),  // 21
    composed(21, "OV_64_Sync_Pending"),  // 22
    composed(21, "OV_64_Sync_Success"),  // 23
    plain("OV_64_Oracle_On"),  // 24
    composed(24, "OV_64_Sync_Pending"),  // 25
    composed(24, "OV_64_Sync_Success"),  // 26
    plain("OV_64_Oracle_Off"),  // 27
    composed(27, "OV_64_Sync_Pending"),  // 28
    composed(27, "OV_64_Sync_Success"),  // 29
    plain("OV_64_SQLite_On"),  // 30
    composed(30, "OV_64_Sync_Pending"),  // 31
    composed(30, "OV_64_Sync_Success"),  // 32
    plain("OV_64_SQLite_Off"),  // 33
    composed(33, "OV_64_Sync_Pending"),  // 34
    composed(33, "OV_64_Sync_Success"),  // 35
    plain("OV_64_MongoDB_On"),  // 36
    composed(36, "OV_64_Sync_Pending"),  // 37
    composed(36, "OV_64_Sync_Success"),  // 38
    plain("OV_64_MongoDB_Off"),  // 39
    composed(39, "OV_64_Sync_Pending"),  // 40
    composed(39, "OV_64_Sync_Success"),  // 41
    plain("OV_64_Alibaba_Cloud_MySQL_On"),  // 42
    composed(42, "OV_64_Sync_Pending"),  // 43
    composed(42, "OV_64_Sync_Success"),  // 44
    plain("OV_64_Alibaba_Cloud_MySQL_Off"),  // 45
    composed(45, "OV_64_Sync_Pending"),  // 46
    composed(45, "OV_64_Sync_Success"),  // 47
    plain("OV_64_Alibaba_Cloud_SQL_Sever_On"),  // 48
    composed(48, "OV_64_Sync_Pending"),  // 49
    composed(48, "OV_64_Sync_Success"),  // 50
    plain("OV_64_Alibaba_Cloud_SQL_Sever_Off"),  // 51
    composed(51, "OV_64_Sync_Pending"),  // 52
    composed(51, "OV_64_Sync_Success"),  // 53
    plain("OV_64_Alibaba_Cloud_Postgre_SQL_On"),  // 54
    composed(54, "OV_64_Sync_Pending"),  // 55
    composed(54, "OV_64_Sync_Success"),  // 56
    plain("OV_64_Alibaba_Cloud_Postgre_SQL_Off"),  // 57
    composed(57, "OV_64_Sync_Pending"),  // 58
    composed(57, "OV_64_Sync_Success"),  // 59
    plain("OV_64_Alibaba_Cloud_MongoDB_On"),  // 60
    composed(60, "OV_64_Sync_Pending"),  // 61
    composed(60, "OV_64_Sync_Success"),  // 62
    plain("OV_64_Alibaba_Cloud_MongoDB_Off"),  // 63
    composed(63, "OV_64_Sync_Pending"),  // 64
    composed(63, "OV_64_Sync_Success"),  // 65
    plain("OV_64_Amazon_Aurora_On"),  // 66
    composed(66, "OV_64_Sync_Pending"),  // 67
    composed(66, "OV_64_Sync_Success"),  // 68
    plain("OV_64_Amazon_Aurora_Off"),  // 69
    composed(69, "OV_64_Sync_Pending"),  // 70
    composed(69, "OV_64_Sync_Success"),  // 71
    plain("OV_64_Amazon_Aurora_On"),  // 72
    composed(72, "OV_64_Sync_Pending"),  // 73
    composed(72, "OV_64_Sync_Success"),  // 74
    plain("OV_64_Amazon_Aurora_Off"),  // 75
    composed(75, "OV_64_Sync_Pending"),  // 76
    composed(75, "OV_64_Sync_Success"),  // 77
    plain("OV_64_AmazonRDS_MongoDB_On"),  // 78
    composed(78, "OV_64_Sync_Pending"),  // 79
    composed(78, "OV_64_Sync_Success"),  // 80
    plain("OV_64_AmazonRDS_MongoDB_Off"),  // 81
    composed(81, "OV_64_Sync_Pending"),  // 82
    composed(81, "OV_64_Sync_Success"),  // 83
    plain("OV_64_AmazonRDS_MySQL_On"),  // 84
    composed(84, "OV_64_Sync_Pending"),  // 85
    composed(84, "OV_64_Sync_Success"),  // 86
    plain("OV_64_AmazonRDS_MySQL_Off"),  // 87
    composed(87, "OV_64_Sync_Pending"),  // 88
    composed(87, "OV_64_Sync_Success"),  // 89
    plain("OV_64_AmazonRDS_MariaDB_On"),  // 90
    composed(90, "OV_64_Sync_Pending"),  // 91
    composed(90, "OV_64_Sync_Success"),  // 92
    plain("OV_64_AmazonRDS_MariaDB_Off"),  // 93
    composed(93, "OV_64_Sync_Pending"),  // 94
    composed(93, "OV_64_Sync_Success"),  // 95
    plain("OV_64_AmazonRDS_SQL_Sever_On"),  // 96
    composed(96, "OV_64_Sync_Pending"),  // 97
    composed(96, "OV_64_Sync_Success"),  // 98
    plain("OV_64_AmazonRDS_SQL_Sever_Off"),  // 99
    composed(99, "OV_64_Sync_Pending"),  // 100
    composed(99, "OV_64_Sync_Success"),  // 101
    plain("OV_64_AmazonRDS_Postgre_SQL_On"),  // 102
    composed(102, "OV_64_Sync_Pending"),  // 103
    composed(102, "OV_64_Sync_Success"),  // 104
    plain("OV_64_AmazonRDS_Postgre_SQL_Off"),  // 105
    composed(105, "OV_64_Sync_Pending"),  // 106
    composed(105, "OV_64_Sync_Success"),  // 107
    plain("OV_64_AmazonRDS_Oracle_On"),  // 108
    composed(108, "OV_64_Sync_Pending"),  // 109
    composed(108, "OV_64_Sync_Success"),  // 110
    plain("OV_64_AmazonRDS_Oracle_Off"),  // 111
    composed(111, "OV_64_Sync_Pending"),  // 112
    composed(111, "OV_64_Sync_Success"),  // 113
    plain("OV_64_AmazonRDS_Redshift_On"),  // 114
    composed(114, "OV_64_Sync_Pending"),  // 115
    composed(114, "OV_64_Sync_Success"),  // 116
    plain("OV_64_AmazonRDS_Redshift_Off"),  // 117
    composed(117, "OV_64_Sync_Pending"),  // 118
    composed(117, "OV_64_Sync_Success"),  // 119
    plain("OV_64_Google_Cloud_On"),  // 120
    composed(120, "OV_64_Sync_Pending"),  // 121
    composed(120, "OV_64_Sync_Success"),  // 122
    plain("OV_64_Google_Cloud_Off"),  // 123
    composed(123, "OV_64_Sync_Pending"),  // 124
    composed(123, "OV_64_Sync_Success"),  // 125
    plain("OV_64_Google_Cloud_PostgreSQL_On"),  // 126
    composed(126, "OV_64_Sync_Pending"),  // 127
    composed(126, "OV_64_Sync_Success"),  // 128
    plain("OV_64_Google_Cloud_PostgreSQL_Off"),  // 129
    composed(129, "OV_64_Sync_Pending"),  // 130
    composed(129, "OV_64_Sync_Success"),  // 131
    plain("OV_64_Huawei_Cloud_MySQL_On"),  // 132
    composed(132, "OV_64_Sync_Pending"),  // 133
    composed(132, "OV_64_Sync_Success"),  // 134
    plain("OV_64_Huawei_Cloud_MySQL_Off"),  // 135
    composed(135, "OV_64_Sync_Pending"),  // 136
    composed(135, "OV_64_Sync_Success"),  // 137
    plain("OV_64_Huawei_Cloud_PostgreSQL_On"),  // 138
    composed(138, "OV_64_Sync_Pending"),  // 139
    composed(138, "OV_64_Sync_Success"),  // 140
    plain("OV_64_Huawei_Cloud_PostgreSQL_Off"),  // 141
    composed(141, "OV_64_Sync_Pending"),  // 142
    composed(141, "OV_64_Sync_Success"),  // 143
    plain("OV_64_Huawei_Cloud_SQL_Sever_On"),  // 144
    composed(144, "OV_64_Sync_Pending"),  // 145
    composed(144, "OV_64_Sync_Success"),  // 146
    plain("OV_64_Huawei_Cloud_SQL_Sever_Off"),  // 147
    composed(147, "OV_64_Sync_Pending"),  // 148
    composed(147, "OV_64_Sync_Success"),  // 149
    plain("OV_64_Huawei_Cloud_MongoDB_On"),  // 150
    composed(150, "OV_64_Sync_Pending"),  // 151
    composed(150, "OV_64_Sync_Success"),  // 152
    plain("OV_64_Huawei_Cloud_MongoDB_Off"),  // 153
    composed(153, "OV_64_Sync_Pending"),  // 154
    composed(153, "OV_64_Sync_Success"),  // 155
    plain("OV_64_Microsoft_Azure_MySQL_On"),  // 156
    composed(156, "OV_64_Sync_Pending"),  // 157
    composed(156, "OV_64_Sync_Success"),  // 158
    plain("OV_64_Microsoft_Azure_MySQL_Off"),  // 159
    composed(159, "OV_64_Sync_Pending"),  // 160
    composed(159, "OV_64_Sync_Success"),  // 161
    plain("OV_64_Microsoft_Azure_PostgreSQL_On"),  // 162
    composed(162, "OV_64_Sync_Pending"),  // 163
    composed(162, "OV_64_Sync_Success"),  // 164
    plain("OV_64_Microsoft_Azure_PostgreSQL_Off"),  // 165
    composed(165, "OV_64_Sync_Pending"),  // 166
    composed(165, "OV_64_Sync_Success"),  // 167
    plain("OV_64_Microsoft_Azure_MariaDB_On"),  // 168
    composed(168, "OV_64_Sync_Pending"),  // 169
    composed(168, "OV_64_Sync_Success"),  // 170
    plain("OV_64_Microsoft_Azure_MariaDB_Off"),  // 171
    composed(171, "OV_64_Sync_Pending"),  // 172
    composed(171, "OV_64_Sync_Success"),  // 173
    plain("OV_64_Oracle_Cloud_On"),  // 174
    composed(174, "OV_64_Sync_Pending"),  // 175
    composed(174, "OV_64_Sync_Success"),  // 176
    plain("OV_64_Oracle_Cloud_Off"),  // 177
    composed(177, "OV_64_Sync_Pending"),  // 178
    composed(177, "OV_64_Sync_Success"),  // 179
    plain("OV_64_Oracle_Cloud_MySQL_On"),  // 180
    composed(180, "OV_64_Sync_Pending"),  // 181
    composed(180, "OV_64_Sync_Success"),  // 182
    plain("OV_64_Oracle_Cloud_MySQL_Off"),  // 183
    composed(183, "OV_64_Sync_Pending"),  // 184
    composed(183, "OV_64_Sync_Success"),  // 185
    plain("OV_64_Microsoft_Azure_SQL_Server_On"),  // 186
    composed(186, "OV_64_Sync_Pending"),  // 187
    composed(186, "OV_64_Sync_Success"),  // 188
    plain("OV_64_Microsoft_Azure_SQL_Server_Off"),  // 189
    composed(189, "OV_64_Sync_Pending"),  // 190
    composed(189, "OV_64_Sync_Success"),  // 191
    plain("OV_64_Tencent_Cloud_MySQL_On"),  // 192
    composed(192, "OV_64_Sync_Pending"),  // 193
    composed(192, "OV_64_Sync_Success"),  // 194
    plain("OV_64_Tencent_Cloud_MySQL_Off"),  // 195
    composed(195, "OV_64_Sync_Pending"),  // 196
    composed(195, "OV_64_Sync_Success"),  // 197
    plain("OV_64_Tencent_Cloud_PostgreSQL_On"),  // 198
    composed(198, "OV_64_Sync_Pending"),  // 199
    composed(198, "OV_64_Sync_Success"),  // 200
    plain("OV_64_Tencent_Cloud_PostgreSQL_Off"),  // 201
    composed(201, "OV_64_Sync_Pending"),  // 202
    composed(201, "OV_64_Sync_Success"),  // 203
    plain("OV_64_Tencent_Cloud_SQL_Sever_On"),  // 204
    composed(204, "OV_64_Sync_Pending"),  // 205
    composed(204, "OV_64_Sync_Success"),  // 206
    plain("OV_64_Tencent_Cloud_SQL_Sever_Off"),  // 207
    composed(207, "OV_64_Sync_Pending"),  // 208
    composed(207, "OV_64_Sync_Success"),  // 209
    plain("OV_64_Tencent_Cloud_MariaDB_On"),  // 210
    composed(210, "OV_64_Sync_Pending"),  // 211
    composed(210, "OV_64_Sync_Success"),  // 212
    plain("OV_64_Tencent_Cloud_MariaDB_Off"),  // 213
    composed(213, "OV_64_Sync_Pending"),  // 214
    composed(213, "OV_64_Sync_Success"),  // 215
    plain("OV_64_Tencent_Cloud_MongoDB_On"),  // 216
    composed(216, "OV_64_Sync_Pending"),  // 217
    composed(216, "OV_64_Sync_Success"),  // 218
    plain("OV_64_Tencent_Cloud_MongoDB_Off"),  // 219
    composed(219, "OV_64_Sync_Pending"),  // 220
    composed(219, "OV_64_Sync_Success"),  // 221
    plain("OV_64_Aggregate"),  // 222
    plain("OV_64_Role_Application"),  // 223
    plain("OV_64_Assembly"),  // 224
    plain("OV_64_Automation"),  // 225
    plain("OV_64_Automation_Event"),  // 226
    plain("OV_64_Backup"),  // 227
    plain("OV_64_Backup_Device"),  // 228
    plain("OV_64_Backup_Profile"),  // 229
    plain("OV_64_Cast"),  // 230
    plain("OV_64_Check"),  // 231
    plain("OV_64_Column"),  // 232
    plain("OV_64_Column_Priv"),  // 233
    plain("OV_64_Connection"),  // 234
    plain("OV_64_Conversion"),  // 235
    plain("OV_64_Database"),  // 236
    plain("OV_64_Database_Close"),  // 237
    plain("OV_64_Database_Link"),  // 238
    plain("OV_64_Database_Priv"),  // 239
    plain("OV_64_Role_Database"),  // 240
    plain("OV_64_User_Database"),  // 241
    plain("OV_64_Data_Pump"),  // 242
    plain("OV_64_Data_Pump_Profile"),  // 243
    plain("OV_64_Directory"),  // 244
    plain("OV_64_Domain"),  // 245
    plain("OV_64_Event"),  // 246
    plain("OV_64_Exclude"),  // 247
    plain("OV_64_Foreign_Key"),  // 248
    plain("OV_64_Foreign_Server"),  // 249
    plain("OV_64_Function"),  // 250
    composed(250, "OV_64_Error"),  // 251
    plain("OV_64_Function_Priv"),  // 252
    plain("OV_64_Index"),  // 253
    plain("OV_64_Java"),  // 254
    plain("OV_64_Java_Class"),  // 255
    plain("OV_64_Java_Class_Error"),  // 256
    composed(254, "OV_64_Error"),  // 257
    plain("OV_64_Java_Resource"),  // 258
    composed(258, "OV_64_Error"),  // 259
    plain("OV_64_Java_Source"),  // 260
    composed(260, "OV_64_Error"),  // 261
    plain("OV_64_Language"),  // 262
    plain("OV_64_Linked_Server"),  // 263
    plain("OV_64_Map-reduce"),  // 264
    plain("OV_64_Materialized_View"),  // 265
    plain("OV_64_Materialized_View_Export"),  // 266
    plain("OV_64_Materialized_View_Log"),  // 267
    plain("OV_64_Model"),  // 268
    plain("OV_64_Model_Conceptual_File"),  // 269
    composed(269, "OV_64_Sync_Pending"),  // 270
    composed(269, "OV_64_Sync_Success"),  // 271
    plain("OV_64_Model_Logical_File"),  // 272
    composed(272, "OV_64_Sync_Pending"),  // 273
    composed(272, "OV_64_Sync_Success"),  // 274
    composed(268, "OV_64_Sync_Pending"),  // 275
    plain("OV_64_Model_Physical_File"),  // 276
    composed(276, "OV_64_Sync_Pending"),  // 277
    composed(276, "OV_64_Sync_Success"),  // 278
    composed(268, "OV_64_Sync_Success"),  // 279
    plain("OV_64_Divurur_Cloud"),  // 280
    plain("OV_64_Operator"),  // 281
    plain("OV_64_Operator_Class"),  // 282
    plain("OV_64_Package"),  // 283
    composed(283, "OV_64_Error"),  // 284
    plain("OV_64_Paritition"),  // 285
    plain("OV_64_Paritition_Function"),  // 286
    plain("OV_64_Procedure"),  // 287
    composed(287, "OV_64_Error"),  // 288
    plain("OV_64_Procedure_Priv"),  // 289
    plain("OV_64_Project"),  // 290
    plain("OV_64_Project_Collaborate"),  // 291
    plain("OV_64_Public"),  // 292
    plain("OV_64_Query"),  // 293
    plain("OV_64_Query_Export"),  // 294
    composed(293, "OV_64_Sync_Pending"),  // 295
    composed(293, "OV_64_Sync_Success"),  // 296
    plain("OV_64_Recycle_Bin"),  // 297
    plain("OV_64_Report"),  // 298
    plain("OV_64_Rule"),  // 299
    plain("OV_64_Schema_Close"),  // 300
    plain("OV_64_Schema_On"),  // 301
    plain("OV_64_Sequence"),  // 302
    plain("OV_64_Role_Server"),  // 303
    plain("OV_64_Synonym"),  // 304
    plain("OV_64_Table"),  // 305
    composed(305, "OV_64_Error"),  // 306
    plain("OV_64_Table_Export"),  // 307
    plain("OV_64_Table_Import"),  // 308
    plain("OV_64_Table_Priv"),  // 309
    plain("OV_64_Tablespace"),  // 310
    plain("OV_64_Trigger"),  // 311
    composed(311, "OV_64_Error"),  // 312
    plain("OV_64_Type"),  // 313
    plain("OV_64_Type_Collection"),  // 314
    composed(314, "OV_64_Error"),  // 315
    composed(313, "OV_64_Error"),  // 316
    plain("OV_64_Unique"),  // 317
    plain("OV_64_User"),  // 318
    plain("OV_64_View"),  // 319
    plain("OV_64_View_Error"),  // 320
    plain("OV_64_View_Export"),  // 321
    plain("OV_64_View_Priv"),  // 322
    plain("OV_64_Model_Virtual_Group"),  // 323
    composed(323, "OV_64_Sync_Pending"),  // 324
    composed(323, "OV_64_Sync_Success"),  // 325
    plain("OV_64_XML_Schema"),  // 326
    plain("OV_64_Bucket"),  // 327
};

inline constexpr IconRow k11x11[2] = {
    plain("Warning_Exceed"),  // 0
    plain("Warning_Reach90"),  // 1
};

inline constexpr IconRow k20x20[288] = {
    plain("Button_Debugger_Run"),  // 0
    plain("Button_Debugger_StepEnd"),  // 1
    plain("Button_Debugger_StepIn"),  // 2
    plain("Button_Debugger_StepOut"),  // 3
    plain("Button_Debugger_StepOver"),  // 4
    plain("Button_Debugger_Stop"),  // 5
    plain("OV_Primary_Key"),  // 6
    plain("OV_Primary_Key_BW"),  // 7
    plain("OV_Primary_Key_Light"),  // 8
    plain("TB_Aggregate_Builder"),  // 9
    plain("TB_Aggregate_Delete"),  // 10
    plain("TB_Aggregate_Design"),  // 11
    plain("TB_Aggregate_New"),  // 12
    plain("TB_Application_Role_Delete"),  // 13
    plain("TB_Application_Role_Design"),  // 14
    plain("TB_Application_Role_New"),  // 15
    plain("TB_Assembly_Delete"),  // 16
    plain("TB_Assembly_Design"),  // 17
    plain("TB_Assembly_New"),  // 18
    plain("TB_Authentication_Restriction_Delete"),  // 19
    plain("TB_Authentication_Restriction_New"),  // 20
    plain("TB_Automation_Attachment_Delete"),  // 21
    plain("TB_Automation_Attachment_New"),  // 22
    plain("TB_Automation_Delete"),  // 23
    plain("TB_Automation_Design"),  // 24
    plain("TB_Automation_New"),  // 25
    plain("TB_Automation_Schedule"),  // 26
    plain("TB_Automation_Schedule_Delete"),  // 27
    plain("TB_Automation_Select"),  // 28
    plain("TB_Automation_Select_All"),  // 29
    plain("TB_Automation_Start"),  // 30
    plain("TB_Automation_Unselect"),  // 31
    plain("TB_Automation_Unselect_All"),  // 32
    plain("TB_Backup_Delete"),  // 33
    plain("TB_Backup_Device_Delete"),  // 34
    plain("TB_Backup_Device_Design"),  // 35
    plain("TB_Backup_Device_New"),  // 36
    plain("TB_Backup_Extract"),  // 37
    plain("TB_Backup_New"),  // 38
    plain("TB_Backup_Restore"),  // 39
    plain("TB_Beautify_SQL"),  // 40
    plain("TB_Bucket_Delete"),  // 41
    plain("TB_Bucket_File_Delete"),  // 42
    plain("TB_Bucket_File_Download"),  // 43
    plain("TB_Bucket_File_Open"),  // 44
    plain("TB_Bucket_File_Preview_Select"),  // 45
    plain("TB_Bucket_File_Preview"),  // 46
    plain("TB_Bucket_File_Progress_Select"),  // 47
    plain("TB_Bucket_File_Progress"),  // 48
    plain("TB_Bucket_File_Upload"),  // 49
    plain("TB_Bucket_New"),  // 50
    plain("TB_Bucket_Open"),  // 51
    plain("TB_Cast_Delete"),  // 52
    plain("TB_Cast_Design"),  // 53
    plain("TB_Cast_New"),  // 54
    plain("TB_Check_Delete"),  // 55
    plain("TB_Check_Insert"),  // 56
    plain("TB_Check_New"),  // 57
    plain("TB_Conversion_Delete"),  // 58
    plain("TB_Conversion_Design"),  // 59
    plain("TB_Conversion_New"),  // 60
    plain("TB_Data_Pump_Delete"),  // 61
    plain("TB_Data_Pump_Design"),  // 62
    plain("TB_Data_Pump_New"),  // 63
    plain("TB_Database_Link_Delete"),  // 64
    plain("TB_Database_Link_Design"),  // 65
    plain("TB_Database_Link_New"),  // 66
    plain("TB_Database_Role_Delete"),  // 67
    plain("TB_Database_Role_Design"),  // 68
    plain("TB_Database_Role_New"),  // 69
    plain("TB_Database_User_Delete"),  // 70
    plain("TB_Database_User_Design"),  // 71
    plain("TB_Database_User_New"),  // 72
    plain("TB_Debug"),  // 73
    plain("TB_Debug_Save_As"),  // 74
    plain("TB_Detail_View"),  // 75
    plain("TB_Detail_View_Selected"),  // 76
    plain("TB_Diagram_Color"),  // 77
    plain("TB_Diagram_Foreign_Key"),  // 78
    plain("TB_Diagram_Move"),  // 79
    plain("TB_Diagram_Select"),  // 80
    plain("TB_Diagram_View"),  // 81
    plain("TB_Diagram_View_Selected"),  // 82
    plain("TB_Directory_Delete"),  // 83
    plain("TB_Directory_Design"),  // 84
    plain("TB_Directory_New"),  // 85
    plain("TB_Domain_Delete"),  // 86
    plain("TB_Domain_Design"),  // 87
    plain("TB_Domain_New"),  // 88
    plain("TB_Dynamic_Column"),  // 89
    plain("TB_Dynamic_Column_Selected"),  // 90
    plain("TB_End_Process"),  // 91
    plain("TB_Event_Delete"),  // 92
    plain("TB_Event_Design"),  // 93
    plain("TB_Event_New"),  // 94
    plain("TB_Exclude_Delete"),  // 95
    plain("TB_Exclude_New"),  // 96
    plain("TB_Execute"),  // 97
    plain("TB_Execute_Arrow"),  // 98
    plain("TB_Execute_Selected"),  // 99
    plain("TB_Explain"),  // 100
    plain("TB_Field_Delete"),  // 101
    plain("TB_Field_Insert"),  // 102
    plain("TB_Field_New"),  // 103
    plain("TB_Find_Builder"),  // 104
    plain("TB_Foreign_Key_Delete"),  // 105
    plain("TB_Foreign_Key_Design"),  // 106
    plain("TB_Foreign_Key_New"),  // 107
    plain("TB_Foreign_Server_Delete"),  // 108
    plain("TB_Foreign_Server_Design"),  // 109
    plain("TB_Foreign_Server_New"),  // 110
    plain("TB_Foreign_Server_User_Delete"),  // 111
    plain("TB_Foreign_Server_User_New"),  // 112
    plain("TB_Function_Collapse"),  // 113
    plain("TB_Function_Delete"),  // 114
    plain("TB_Function_Design"),  // 115
    plain("TB_Function_Detail"),  // 116
    plain("TB_Function_Execute"),  // 117
    plain("TB_Function_Expand"),  // 118
    plain("TB_Function_Highlight"),  // 119
    plain("TB_Function_New"),  // 120
    plain("TB_Function_Refresh"),  // 121
    plain("TB_Function_Sort"),  // 122
    plain("TB_Hex"),  // 123
    plain("TB_Hex_Selected"),  // 124
    plain("TB_History"),  // 125
    plain("TB_Image"),  // 126
    plain("TB_Image_Clear"),  // 127
    plain("TB_Image_Load"),  // 128
    plain("TB_Image_Save"),  // 129
    plain("TB_Image_Selected"),  // 130
    plain("TB_Indexes_Delete"),  // 131
    plain("TB_Indexes_Design"),  // 132
    plain("TB_Indexes_New"),  // 133
    plain("TB_Java_Delete"),  // 134
    plain("TB_Java_Design"),  // 135
    plain("TB_Java_New"),  // 136
    plain("TB_Language_Delete"),  // 137
    plain("TB_Language_Design"),  // 138
    plain("TB_Language_New"),  // 139
    plain("TB_Linked_Server_Delete"),  // 140
    plain("TB_Linked_Server_Design"),  // 141
    plain("TB_Linked_Server_New"),  // 142
    plain("TB_List_View"),  // 143
    plain("TB_List_View_Selected"),  // 144
    plain("TB_Map-reduce_Delete"),  // 145
    plain("TB_Map-reduce_Design"),  // 146
    plain("TB_Map-reduce_Import_Function"),  // 147
    plain("TB_Map-reduce_New"),  // 148
    plain("TB_Materialized_View_Delete"),  // 149
    plain("TB_Materialized_View_Design"),  // 150
    plain("TB_Materialized_View_Export"),  // 151
    plain("TB_Materialized_View_Log_Delete"),  // 152
    plain("TB_Materialized_View_Log_Design"),  // 153
    plain("TB_Materialized_View_Log_New"),  // 154
    plain("TB_Materialized_View_New"),  // 155
    plain("TB_Materialized_View_Open"),  // 156
    plain("TB_Model_Auto_Layout"),  // 157
    plain("TB_Model_Delete"),  // 158
    plain("TB_Model_Design"),  // 159
    plain("TB_Model_Foreign_Key"),  // 160
    plain("TB_Model_Image"),  // 161
    plain("TB_Model_Label"),  // 162
    plain("TB_Model_Layer"),  // 163
    plain("TB_Model_New"),  // 164
    plain("TB_Model_Note"),  // 165
    plain("TB_Model_Print_Preview"),  // 166
    plain("TB_Model_Shape"),  // 167
    plain("TB_Model_Table"),  // 168
    plain("TB_Model_View"),  // 169
    plain("TB_Move_Down"),  // 170
    plain("TB_Move_Up"),  // 171
    plain("TB_Operator_Class_Delete"),  // 172
    plain("TB_Operator_Class_Design"),  // 173
    plain("TB_Operator_Class_New"),  // 174
    plain("TB_Operator_Delete"),  // 175
    plain("TB_Operator_Design"),  // 176
    plain("TB_Operator_New"),  // 177
    plain("TB_Package_Body_Design"),  // 178
    plain("TB_Package_Delete"),  // 179
    plain("TB_Package_Design"),  // 180
    plain("TB_Package_Execute"),  // 181
    plain("TB_Package_New"),  // 182
    plain("TB_Partition_Function_Delete"),  // 183
    plain("TB_Partition_Function_Design"),  // 184
    plain("TB_Partition_Function_New"),  // 185
    plain("TB_Partition_Delete"),  // 186
    plain("TB_Partition_Design"),  // 187
    plain("TB_Partition_New"),  // 188
    plain("TB_Pause"),  // 189
    plain("TB_Pause_Selected"),  // 190
    plain("TB_Pipeline_Stage_Delete"),  // 191
    plain("TB_Pipeline_Stage_Insert"),  // 192
    plain("TB_Pipeline_Stage_New"),  // 193
    plain("TB_Placeholder_Add"),  // 194
    plain("TB_Placeholder_Remove"),  // 195
    plain("TB_Primary_Key"),  // 196
    plain("TB_Projection"),  // 197
    plain("TB_Projection_Selected"),  // 198
    plain("TB_Query_Builder"),  // 199
    plain("TB_Query_Delete"),  // 200
    plain("TB_Query_Design"),  // 201
    plain("TB_Query_Export"),  // 202
    plain("TB_Query_New"),  // 203
    plain("TB_Query_Open"),  // 204
    plain("TB_Recycle_Bin_Flashback"),  // 205
    plain("TB_Recycle_Bin_Purge"),  // 206
    plain("TB_Refresh"),  // 207
    plain("TB_Rule_Delete"),  // 208
    plain("TB_Rule_New"),  // 209
    plain("TB_Save"),  // 210
    plain("TB_Schema_Analysis"),  // 211
    plain("TB_Select"),  // 212
    plain("TB_Select_All"),  // 213
    plain("TB_Sequence_Delete"),  // 214
    plain("TB_Sequence_Design"),  // 215
    plain("TB_Sequence_New"),  // 216
    plain("TB_Server_Role_Delete"),  // 217
    plain("TB_Server_Role_Design"),  // 218
    plain("TB_Server_Role_New"),  // 219
    plain("TB_ServerMonitor_End_Process"),  // 220
    plain("TB_Show_Error_Only"),  // 221
    plain("TB_Show_Error_Only_Selected"),  // 222
    plain("TB_Snippet"),  // 223
    plain("TB_Snippet_New"),  // 224
    plain("TB_Sort"),  // 225
    plain("TB_Sort_Selected"),  // 226
    plain("TB_Stop"),  // 227
    plain("TB_Synonym_Delete"),  // 228
    plain("TB_Synonym_Design"),  // 229
    plain("TB_Synonym_New"),  // 230
    plain("TB_Table_Begin_Transaction"),  // 231
    plain("TB_Table_Commit"),  // 232
    plain("TB_Color"),  // 233
    plain("TB_Expand_Column"),  // 234
    plain("TB_Collapse_Column"),  // 235
    plain("TB_Table_Delete"),  // 236
    plain("TB_Table_Design"),  // 237
    plain("TB_Table_Diagram"),  // 238
    plain("TB_Table_Export"),  // 239
    plain("TB_Table_Filter"),  // 240
    plain("TB_Table_Filter_Selected"),  // 241
    plain("TB_Table_Import"),  // 242
    plain("TB_Table_New"),  // 243
    plain("TB_Table_PG_New"),  // 244
    plain("TB_Table_Open"),  // 245
    plain("TB_Table_Rollback"),  // 246
    plain("TB_Tablespace_Delete"),  // 247
    plain("TB_Tablespace_Design"),  // 248
    plain("TB_Tablespace_New"),  // 249
    plain("TB_Text"),  // 250
    plain("TB_Text_Selected"),  // 251
    plain("TB_Trigger_Delete"),  // 252
    plain("TB_Trigger_Design"),  // 253
    plain("TB_Trigger_Insert"),  // 254
    plain("TB_Trigger_New"),  // 255
    plain("TB_Type_Body_Design"),  // 256
    plain("TB_Type_Delete"),  // 257
    plain("TB_Type_Design"),  // 258
    plain("TB_Type_New"),  // 259
    plain("TB_Type_Object_PG_New"),  // 260
    plain("TB_Type_New_Collection"),  // 261
    plain("TB_Unique_Delete"),  // 262
    plain("TB_Unique_New"),  // 263
    plain("TB_Unselect"),  // 264
    plain("TB_Unselect_All"),  // 265
    plain("TB_User_Delete"),  // 266
    plain("TB_User_Design"),  // 267
    plain("TB_User_New"),  // 268
    plain("TB_User_Privileges_Deselect_All"),  // 269
    plain("TB_User_Privileges_Manager_Delete"),  // 270
    plain("TB_User_Privileges_Manager_New"),  // 271
    plain("TB_User_Privileges_Manager"),  // 272
    plain("TB_User_Privileges_Select_All"),  // 273
    plain("TB_User_Privileges_Select_Default_New"),  // 274
    plain("TB_View_Delete"),  // 275
    plain("TB_View_Design"),  // 276
    plain("TB_View_Export"),  // 277
    plain("TB_View_New"),  // 278
    plain("TB_View_Open"),  // 279
    plain("TB_View_Preview"),  // 280
    plain("TB_Web"),  // 281
    plain("TB_Web_Selected"),  // 282
    plain("TB_Word_Wrap"),  // 283
    plain("TB_Word_Wrap_Selected"),  // 284
    plain("TB_XML_Schema_Delete"),  // 285
    plain("TB_XML_Schema_Design"),  // 286
    plain("TB_XML_Schema_New"),  // 287
};

inline constexpr IconRow k30x30[3] = {
    plain("Divurur12_AboutBox_icon_website"),  // 0
    plain("Divurur12_AboutBox_icon_website_white"),  // 1
    plain("Divurur15_AboutBox_icon_wechat"),  // 2
};

inline constexpr IconRow k32x32[84] = {
    plain("FB_Arrow"),  // 0
    plain("FB_Aggregate"),  // 1
    plain("FB_Role_Application"),  // 2
    plain("FB_Assembly"),  // 3
    plain("FB_Automation"),  // 4
    plain("FB_Backup"),  // 5
    plain("FB_Backup_Device"),  // 6
    plain("FB_Cast"),  // 7
    plain("FB_Cloud_Account"),  // 8
    plain("FB_Conversion"),  // 9
    plain("FB_Database_Link"),  // 10
    plain("FB_Role_Database"),  // 11
    plain("FB_User_Database"),  // 12
    plain("FB_Data_Pump"),  // 13
    plain("FB_Directory"),  // 14
    plain("FB_Domain"),  // 15
    plain("FB_Event"),  // 16
    plain("FB_Foreign_Server"),  // 17
    plain("FB_Function"),  // 18
    plain("FB_Index"),  // 19
    plain("FB_Java"),  // 20
    plain("FB_Language"),  // 21
    plain("FB_Linked_Server"),  // 22
    plain("FB_User"),  // 23
    plain("FB_Map-reduce"),  // 24
    plain("FB_Materialized_View"),  // 25
    plain("FB_Materialized_View_Log"),  // 26
    plain("FB_Model"),  // 27
    plain("FB_New_Connection"),  // 28
    plain("FB_New_Query"),  // 29
    plain("FB_Operator"),  // 30
    plain("FB_Operator_Class"),  // 31
    plain("FB_Others"),  // 32
    plain("FB_Package"),  // 33
    plain("FB_Partition_Function"),  // 34
    plain("FB_Partition"),  // 35
    plain("FB_Query"),  // 36
    plain("FB_Recycle_Bin"),  // 37
    plain("FB_Rport"),  // 38
    plain("FB_Sequence"),  // 39
    plain("FB_Role_Server"),  // 40
    plain("FB_Synonym"),  // 41
    plain("FB_Table"),  // 42
    plain("FB_Tablespace"),  // 43
    plain("FB_Trigger"),  // 44
    plain("FB_Type"),  // 45
    plain("FB_User"),  // 46
    plain("FB_View"),  // 47
    plain("FB_XML_Schema"),  // 48
    plain("FB_GridFS"),  // 49
    plain("Pref_Envitonments"),  // 50
    plain("Pref_File_Path"),  // 51
    plain("Pref_Fonts_Colors"),  // 52
    plain("Pref_General"),  // 53
    plain("Pref_Grids"),  // 54
    plain("Pref_Model"),  // 55
    plain("Pref_SQL_Editor"),  // 56
    plain("Pref_Tabs"),  // 57
    plain("OV_32_Snippet_General"),  // 58
    plain("OV_32_Snippet_General_User"),  // 59
    plain("OV_32_Snippet_MariaDB"),  // 60
    plain("OV_32_Snippet_MariaDB_User"),  // 61
    plain("OV_32_Snippet_MongoDB"),  // 62
    plain("OV_32_Snippet_MongoDB_User"),  // 63
    plain("OV_32_Snippet_MySQL"),  // 64
    plain("OV_32_Snippet_MySQL_User"),  // 65
    plain("OV_32_Snippet_Oracle"),  // 66
    plain("OV_32_Snippet_Oracle_User"),  // 67
    plain("OV_32_Snippet_PostgreSQL"),  // 68
    plain("OV_32_Snippet_PostgreSQL_User"),  // 69
    plain("OV_32_Snippet_SQLite"),  // 70
    plain("OV_32_Snippet_SQLite_User"),  // 71
    plain("OV_32_Snippet_SQLServer"),  // 72
    plain("OV_32_Snippet_SQLServer_User"),  // 73
    plain("Tools_OV_Arrow"),  // 74
    plain("Tools_OV_Database_Blue"),  // 75
    plain("Tools_OV_Database_Green"),  // 76
    plain("Tools_OV_Database_Grey"),  // 77
    plain("Tools_Switch"),  // 78
    plain("Button_Add_Member"),  // 79
    plain("TB_Bucket_File_Progress_Download_Cancelled"),  // 80
    plain("TB_Bucket_File_Progress_Download"),  // 81
    plain("TB_Bucket_File_Progress_Upload_Cancelled"),  // 82
    plain("TB_Bucket_File_Progress_Upload"),  // 83
};

inline constexpr IconRow k36x36[30] = {
    plain("Touch_Apply"),  // 0
    plain("Touch_Cancel"),  // 1
    plain("Touch_Connection"),  // 2
    plain("Touch_Connection_Active"),  // 3
    plain("Touch_Debug_Run"),  // 4
    plain("Touch_Debug_StepEnd"),  // 5
    plain("Touch_Debug_StepIn"),  // 6
    plain("Touch_Debug_StepOut"),  // 7
    plain("Touch_Debug_StepOver"),  // 8
    plain("Touch_Debug_Stop"),  // 9
    plain("Touch_Delete_Record"),  // 10
    plain("Touch_Diagram"),  // 11
    plain("Touch_Event"),  // 12
    plain("Touch_Event_C"),  // 13
    plain("Touch_Form_View"),  // 14
    plain("Touch_Function"),  // 15
    plain("Touch_Function_C"),  // 16
    plain("Touch_Grid_View"),  // 17
    plain("Touch_Model"),  // 18
    plain("Touch_New_Record"),  // 19
    plain("Touch_Next_Page"),  // 20
    plain("Touch_Objects_Properties"),  // 21
    plain("Touch_Previous_Page"),  // 22
    plain("Touch_Query_New"),  // 23
    plain("Touch_Run"),  // 24
    plain("Touch_Stop"),  // 25
    plain("Touch_Table"),  // 26
    plain("Touch_Table_C"),  // 27
    plain("Touch_View"),  // 28
    plain("Touch_View_C"),  // 29
};

inline constexpr IconRow k48x48[2] = {
    plain("OV_Model_Sync_Object"),  // 0
    plain("OV_Model_Sync_Schema"),  // 1
};

inline constexpr IconRow kCursor[24] = {
    plain("Cursor_Arrow"),  // 0
    plain("Cursor_Foreign_Key"),  // 1
    plain("Cursor_Image"),  // 2
    plain("Cursor_Label"),  // 3
    plain("Cursor_Layer"),  // 4
    plain("Cursor_Line"),  // 5
    plain("Cursor_Note"),  // 6
    plain("Cursor_Pick_Close"),  // 7
    plain("Cursor_Pick_Open"),  // 8
    plain("Cursor_Resize_NE"),  // 9
    plain("Cursor_Resize_SE"),  // 10
    plain("Cursor_Shape_Cloud"),  // 11
    plain("Cursor_Shape_Database"),  // 12
    plain("Cursor_Shape_Desktop"),  // 13
    plain("Cursor_Shape_Ellipse"),  // 14
    plain("Cursor_Shape_Mobile"),  // 15
    plain("Cursor_Shape_Rectangle"),  // 16
    plain("Cursor_Shape_Server"),  // 17
    plain("Cursor_Shape_Trigger"),  // 18
    plain("Cursor_Shape_User"),  // 19
    plain("Cursor_Table"),  // 20
    plain("Cursor_Vertice_Add"),  // 21
    plain("Cursor_Vertice_Remove"),  // 22
    plain("Cursor_View"),  // 23
};

inline constexpr IconRow kBackground[32] = {
    plain("Divurur12_AboutBox_Ultrane_bg"),  // 0
    plain("Divurur12_AboutBox_Ultrane_bg_dark"),  // 1
    plain("Divurur12_AboutBox_MySQL_bg"),  // 2
    plain("Divurur12_AboutBox_MySQL_bg_dark"),  // 3
    plain("Divurur12_AboutBox_PostgreSQL_bg"),  // 4
    plain("Divurur12_AboutBox_PostgreSQL_bg_dark"),  // 5
    plain("Divurur12_AboutBox_Oracle_bg"),  // 6
    plain("Divurur12_AboutBox_Oracle_bg_dark"),  // 7
    plain("Divurur12_AboutBox_SQLserver_bg"),  // 8
    plain("Divurur12_AboutBox_SQLserver_bg_dark"),  // 9
    plain("Divurur12_AboutBox_SQLite_bg"),  // 10
    plain("Divurur12_AboutBox_SQLite_bg_dark"),  // 11
    plain("Divurur12_AboutBox_MariaDB_bg"),  // 12
    plain("Divurur12_AboutBox_MariaDB_bg_dark"),  // 13
    plain("Divurur12_AboutBox_MongoDB_bg"),  // 14
    plain("Divurur12_AboutBox_MongoDB_bg_dark"),  // 15
    plain("Divurur12corelline_AboutBox_Ultrane_bg"),  // 16
    plain("Divurur12corelline_AboutBox_Ultrane_bg_dark"),  // 17
    plain("Divurur12corelline_AboutBox_MySQL_bg"),  // 18
    plain("Divurur12corelline_AboutBox_MySQL_bg_dark"),  // 19
    plain("Divurur12corelline_AboutBox_PostgreSQL_bg"),  // 20
    plain("Divurur12corelline_AboutBox_PostgreSQL_bg_dark"),  // 21
    plain("Divurur12corelline_AboutBox_Oracle_bg"),  // 22
    plain("Divurur12corelline_AboutBox_Oracle_bg_dark"),  // 23
    plain("Divurur12corelline_AboutBox_SQLserver_bg"),  // 24
    plain("Divurur12corelline_AboutBox_SQLserver_bg_dark"),  // 25
    plain("Divurur12corelline_AboutBox_SQLite_bg"),  // 26
    plain("Divurur12corelline_AboutBox_SQLite_bg_dark"),  // 27
    plain("Divurur12corelline_AboutBox_MariaDB_bg"),  // 28
    plain("Divurur12corelline_AboutBox_MariaDB_bg_dark"),  // 29
    plain("Divurur12corelline_AboutBox_MongoDB_bg"),  // 30
    plain("Divurur12corelline_AboutBox_MongoDB_bg_dark"),  // 31
};

inline constexpr IconRow kMisc[10] = {
    plain("Divurur15_AboutBox_QRcode_PopUp"),  // 0
    plain("Welcome_Btn_Back"),  // 1
    plain("Welcome_Btn_Next"),  // 2
    plain("Image_Welcome_NewFeatures_Charts_Mac"),  // 3
    plain("Image_Welcome_NewFeatures_DataTransfer_Mac"),  // 4
    plain("Image_Welcome_NewFeatures_QueryBuilder_Mac"),  // 5
    plain("Image_Welcome_NewFeatures_Modeling_Mac"),  // 6
    plain("Image_Welcome_NewFeatures_DarkMode"),  // 7
    plain("Image_Welcome_NewFeatures_Linux"),  // 8
    plain("Image_Welcome_15Released"),  // 9
};

}  // namespace framework::icons

// The application factory's table of sub-factories: one row per sub-factory, CORELLINE_SUB_FACTORY(X) for
// CS<X>Factory behind the getter get<X>Factory, and the one getter that has no factory behind it.
//
// The rows stand in the fixed order of the engine's service table, which is the order of the getters and of the
// application factory's members (alphabetical by service name in most places, not everywhere: the data-sync
// factory before its comparator, the flow controller before the firewall-rule form, the server-info read/write
// factory before the server file browser, the thread centre before the table-view filter profile). A subsystem
// that brings a sub-factory adds its row here at its place and includes its header in CSAppFactory.cpp.
//
// Included several times with the two macros defined; no include guard on purpose.
CORELLINE_SUB_FACTORY(AppPathProvider)
CORELLINE_SUB_FACTORY(BsonWriter)
CORELLINE_SUB_FACTORY(ContextPathConstructor)
CORELLINE_SUB_FACTORY(DataConverter)
CORELLINE_SUB_FACTORY(DateTimeService)
CORELLINE_SUB_FACTORY(ErrorCenter)
CORELLINE_SUB_FACTORY(FileFetcher)
CORELLINE_SUB_FACTORY(FileService)
CORELLINE_SUB_FACTORY(FileStream)
CORELLINE_SUB_FACTORY(FlowController)
CORELLINE_SUB_FACTORY(GarbageCenter)
CORELLINE_SUB_FACTORY(HTTP)
CORELLINE_SUB_FACTORY(JsonCenter)
CORELLINE_SUB_FACTORY(JsonReaderEventHandler)
CORELLINE_SUB_FACTORY(JsonService)
CORELLINE_SUB_FACTORY(JsonWriter)
CORELLINE_SUB_FACTORY(JumpManager)
CORELLINE_SUB_FACTORY(JumpReadWrite)
CORELLINE_SUB_FACTORY(NotificationCenter)
CORELLINE_SUB_FACTORY(Object)
CORELLINE_SUB_FACTORY(ObjectFetcher)
CORELLINE_SUB_FACTORY(ObjectNamer)
CORELLINE_SUB_FACTORY(OperationCenter)
CORELLINE_SUB_FACTORY(ProfileAction)
CORELLINE_SUB_FACTORY(ProfileManagerForm)
CORELLINE_SUB_FACTORY(PropertyAccessor)
CORELLINE_SUB_FACTORY(PropertyConditionalMappingsProvider)
CORELLINE_RESERVED_FACTORY()
CORELLINE_SUB_FACTORY(SaveLoadContext)
CORELLINE_SUB_FACTORY(SecurityCenter)
CORELLINE_SUB_FACTORY(Serializer)
CORELLINE_SUB_FACTORY(ServerInfoReadWrite)
CORELLINE_SUB_FACTORY(SocketService)
CORELLINE_SUB_FACTORY(SQLHelper)
CORELLINE_SUB_FACTORY(SyncCondition)
CORELLINE_SUB_FACTORY(SyncLockCenter)
CORELLINE_SUB_FACTORY(SyncLock)
CORELLINE_SUB_FACTORY(SystemInfoService)
CORELLINE_SUB_FACTORY(ThreadCenter)
CORELLINE_SUB_FACTORY(Thread)
CORELLINE_SUB_FACTORY(ThreadHelper)
CORELLINE_SUB_FACTORY(UserDefinedFilePathAccessCenter)
CORELLINE_SUB_FACTORY(XmlReaderEventHandler)
CORELLINE_SUB_FACTORY(XmlService)

// The connection factory: the driver a session needs (PostgreSQL, the HTTP tunnel or ODBC), made new for the
// caller.
#pragma once

#include "engine/datasets/ICSConnRDBMS.h"

class CSConnFactory final : public ICSConnFactory {
public:
    explicit CSConnFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}

    ICSConn* createConn(std::int32_t kind, CMConnSession* session, CMConnSessionConfig* config,
                        CMObject* owner) override;
    ICSConnRDBMS* createConnRDBMSNoConfig(std::int32_t kind, CMConnSession* session, CMObject* owner) override;
    ICSConnRDBMS* createConnRDBMS(std::int32_t kind, CMConnSession* session, CMConnSessionConfig* config,
                                  CMObject* owner) override;
    ICSConnRDBMS* createConnRDBMSForTarget(std::int32_t kind, CMConnSession* session, CMConnSessionConfig* config,
                                           CMObject* owner) override;
    ICSConnRDBMS* createRowStreamingConnNoConfig(std::int32_t kind, CMConnSession* session, CMObject* owner) override;
    ICSConnRDBMS* createRowStreamingConn(std::int32_t kind, CMConnSession* session, CMConnSessionConfig* config,
                                         CMObject* owner) override;
    ICSConnRDBMS* createRowStreamingConnRDBMS(std::int32_t kind, CMConnSession* session, CMConnSessionConfig* config,
                                              CMObject* owner) override;
    ICSConnRDBMS* createODBCConnNoConfig(CMConnSession* session, CMObject* owner) override;
    ICSConnRDBMS* createODBCConn(CMConnSession* session, CMConnSessionConfig* config, CMObject* owner) override;
    ICSConnRDBMS* createSelfOwnedODBCConnNoConfig(CMServerSettings* settings, CMObject* owner) override;
    ICSConnRDBMS* createSelfOwnedODBCConn(CMServerSettings* settings, CMConnSessionConfig* config,
                                          CMObject* owner) override;
    ICSConn* createDocumentConnNoConfig(std::int32_t kind, CMConnSession* session, CMObject* owner) override;
    ICSConn* createDocumentConn(std::int32_t kind, CMConnSession* session, CMConnSessionConfig* config,
                                CMObject* owner) override;

private:
    // The PostgreSQL driver, or null; a configuration that no product receives is deleted here.
    ICSConnRDBMS* make(std::int32_t kind, CMConnSession* session, CMConnSessionConfig* config, CMObject* owner,
                       bool rowStreaming);

    ICSAppFactory* m_appFactory;
};

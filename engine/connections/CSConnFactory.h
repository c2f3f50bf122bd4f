// The connection factory as it stands until the relational connections arrive: it serves no kind yet, so every
// caller takes the no-connection path it already handles.
#pragma once

#include "engine/datasets/ICSConnRDBMS.h"

class CSConnFactory final : public ICSConnFactory {
public:
    explicit CSConnFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSConnRDBMS* createConnection(std::int32_t, CMConnSession*, CMConnSession*, CMObject*) override { return nullptr; }
    ICSAppFactory* appFactory() const { return m_appFactory; }

private:
    ICSAppFactory* m_appFactory;
};

// The factory of the GridFS file form of document databases, which this system does not build: it answers null
// for any input.
#pragma once

#include "engine/runtime/ICSAppFactory.h"

class CMBase;
class ICSGridFSForm;

class ICSGridFSFormFactory : public ICSFactory {
public:
    virtual ICSGridFSForm* create(CMBase* context, CMBase* model) = 0;
};

class CSGridFSFormFactory final : public ICSGridFSFormFactory {
public:
    ICSGridFSForm* create(CMBase* /*context*/, CMBase* /*model*/) override { return nullptr; }
};

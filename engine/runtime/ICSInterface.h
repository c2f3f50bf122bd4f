// Root of the engine's service and form interfaces.
#pragma once

// Engine objects that are handed around without their exact kind (forms, flow controllers) are passed as
// ICSInterface pointers and deleted through this destructor.
class ICSInterface {
public:
    virtual ~ICSInterface() = default;
};

// CMHybridView and CMHybridEvent: database-neutral views and events. No conversion of this system fills them; they
// carry their names and the properties of other database kinds, copied and freed with them.
#pragma once

#include "engine/model/CMHybridBase.h"

class CMHybridView : public CMHybridBase {
public:
    CMHybridView();
    ~CMHybridView() override;
    CMHybridView* copy() const override;

    CMHybridReservedProperties& reserved() { return reserved_; }
    const CMHybridReservedProperties& reserved() const { return reserved_; }

protected:
    CMHybridView(const CMHybridView& other) = default;

private:
    CMHybridReservedProperties reserved_;
};

class CMHybridEvent : public CMHybridBase {
public:
    CMHybridEvent();
    ~CMHybridEvent() override;
    CMHybridEvent* copy() const override;

    CMHybridReservedProperties& reserved() { return reserved_; }
    const CMHybridReservedProperties& reserved() const { return reserved_; }

protected:
    CMHybridEvent(const CMHybridEvent& other) = default;

private:
    CMHybridReservedProperties reserved_;
};

// The two application-wide options that steer posting edited rows: begin a transaction by itself before edits are
// posted, and read posted rows back from the server. Both live in the options object of the context above the
// object; without a context or options object the answer is false.
#pragma once

class CMBase;
class ICSPropertyAccessorFactory;

bool readAutoBeginTransactionOption(ICSPropertyAccessorFactory* accessors, CMBase* object);
bool readRefreshPostedRowsOption(ICSPropertyAccessorFactory* accessors, CMBase* object);

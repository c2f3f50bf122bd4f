// The engine's version text.
namespace corelline {
const char* engineVersion() { return CORELLINE_VERSION; }
}  // namespace corelline

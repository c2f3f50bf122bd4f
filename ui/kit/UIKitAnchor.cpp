// Keeps the UI library a real archive until the first window is written.
namespace corelline::ui {
int kitAnchor() { return 0; }
}  // namespace corelline::ui

// What the module gives back when a host unloads it. Hosts and plug-in
// scanners load and unload a module many times in one process, so whatever
// a load takes must come back at dlclose, and the module must stay
// unloadable (no RTLD_NODELETE, no unique symbols).
//
// Order at unload:
// 1. Before dlclose the host has released every object it got from the
//    factory (the instances then have terminated) and called ModuleExit,
//    which only clears a flag.
// 2. The loader runs the module's static destructors in reverse order of
//    construction. Ours free memory only (the handle table, the class list,
//    the factory information). The one thread the library may start, the
//    X11 clipboard server, is stopped and joined by its own layer's
//    destructor in this step, so no thread of ours runs on in unmapped code.
// 3. Last, the C++ runtime linked into the module (below).
//
// Compiled into the bundle only; CORVEL_STATIC_RUNTIME is set when that
// links the C++ runtime statically.

#if CORVEL_STATIC_RUNTIME

namespace __gnu_cxx {
// The runtime's own release hook for its emergency exception-allocation
// pool (memory checkers call it at exit); no header declares it.
void __freeres();
}  // namespace __gnu_cxx

namespace {

// The runtime allocates that pool (72 KiB) when the module loads and has
// no destructor for it, so without this every load/unload cycle loses it.
// Only the module's own copy of the runtime is touched: with a shared C++
// runtime this file does nothing, as freeing the host's pool would break the
// host. Nothing in the module throws after this point; even if something
// did, the runtime only turns to the pool when malloc fails.
struct runtimeAtUnload {
  ~runtimeAtUnload() { __gnu_cxx::__freeres(); }
};

// Constructed before every other static of the module, so destroyed after
// all of them.
__attribute__((init_priority(101))) const runtimeAtUnload releaseRuntimeAtUnload;

}  // namespace

#endif

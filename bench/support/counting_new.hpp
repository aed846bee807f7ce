#pragma once
// Every benchmark program links a counting operator new, so it can show that steady frames
// and steps allocate nothing. (Bullet allocates through its own malloc-based allocator, so
// only our code's heap use is counted.)

// Heap allocations made through operator new since the program started.
long AllocationCount();

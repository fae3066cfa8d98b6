"""Measures what releasing the GIL buys: the same conversions one after the
other and on threads (a measurement, not a test; nothing is asserted).

    PYTHONPATH=build/python /usr/bin/python3 python/measure_threads.py [THREADS] [DIDS]
"""
import os
import sys
import threading
import time

# Not the package's sources beside this file: the built package on PYTHONPATH.
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:] = [p for p in sys.path if os.path.abspath(p or ".") != HERE]
sys.path.insert(0, os.path.join(HERE, "..", "tests", "python"))
import romdx  # noqa: E402
from conftest import generated_document  # noqa: E402


def best_of(runs, work):
    times = []
    for _ in range(runs):
        started = time.perf_counter()
        work()
        times.append(time.perf_counter() - started)
    return min(times)


def main():
    threads = int(sys.argv[1]) if len(sys.argv) > 1 else 4
    dids = int(sys.argv[2]) if len(sys.argv) > 2 else 20000
    documents = [generated_document(dids, seed=n) for n in range(threads)]
    models = [romdx.read_bytes(data) for data in documents]
    size = sum(len(data) for data in documents) / 2**20

    def on_threads(work):
        pool = [threading.Thread(target=work, args=(n,)) for n in range(threads)]
        for thread in pool:
            thread.start()
        for thread in pool:
            thread.join()

    cases = [
        ("read", lambda: [romdx.read_bytes(d) for d in documents],
         lambda: on_threads(lambda n: romdx.read_bytes(documents[n]))),
        ("to_mdx30", lambda: [romdx.to_mdx30(m) for m in models],
         lambda: on_threads(lambda n: romdx.to_mdx30(models[n]))),
        ("check", lambda: [romdx.check(m) for m in models],
         lambda: on_threads(lambda n: romdx.check(models[n]))),
    ]
    print(f"{threads} documents of {dids} DIDs, {size:.1f} MiB of MDX 4.0 in all; best of 5")
    for name, one_by_one, threaded in cases:
        serial = best_of(5, one_by_one)
        parallel = best_of(5, threaded)
        print(f"  {name:9} one after the other {serial:.3f} s, on {threads} threads {parallel:.3f} s ({serial / parallel:.1f}x)")


if __name__ == "__main__":
    main()

"""Where the designs of a study run: a local Dask cluster on the loopback
address, or a Dask scheduler that is already running.

A local cluster has one worker process per simulation (one task at a time,
the simulation's threads are openEMS's own) and listens on 127.0.0.1 only:
scheduler, nannies and workers; no dashboard.  A scheduler runs whatever
code its clients send, so it must never listen where others can reach it
(see the README: TLS or an SSH tunnel for a cluster of several machines).
"""
import logging
import signal

from .options import usable_cores

THREADS_PER_WORKER = 3
LOOPBACK = "127.0.0.1"
CONNECT_TIMEOUT_S = 30


class ClusterMissing(Exception):
    def __init__(self):
        super().__init__("studies and zelbo tune need Dask distributed; install it with: "
                         "sudo apt-get install python3-distributed")


def default_workers(threads):
    """As many simulations side by side as the cores allow."""
    return max(1, usable_cores() // max(1, threads))


def _quiet(level=logging.CRITICAL):
    for name in ("distributed", "tornado", "asyncio"):
        logging.getLogger(name).setLevel(level)


def _silent():
    """Not a word more from Dask: while a cluster is closed (after Ctrl+C
    too), its scheduler still reports at CRITICAL, with a traceback, the
    progress events of workers whose client has gone."""
    _quiet(logging.CRITICAL + 1)
    for name in list(logging.root.manager.loggerDict):
        if name.split(".")[0] in ("distributed", "tornado", "asyncio"):
            logging.getLogger(name).setLevel(logging.CRITICAL + 1)


class Cluster:
    """A Dask client with its cluster; `with Cluster(...) as c: c.client`."""

    def __init__(self, workers=None, scheduler=None, retries=2):
        try:
            import dask
            import distributed
        except ImportError:
            raise ClusterMissing() from None
        self._dask = dask
        self._distributed = distributed
        self.workers = workers
        self.scheduler = scheduler
        self.retries = retries
        self.local = None
        self.client = None

    def __enter__(self):
        dask, distributed = self._dask, self._distributed
        _quiet()
        dask.config.set({
            # a design whose worker dies is run again, at most this often
            "distributed.scheduler.allowed-failures": self.retries,
            "distributed.comm.timeouts.connect": f"{CONNECT_TIMEOUT_S}s",
            "distributed.worker.daemon": False,
            "distributed.admin.tick.limit": "1h",
        })
        if self.scheduler:
            self.client = distributed.Client(self.scheduler, timeout=CONNECT_TIMEOUT_S)
            return self
        # The worker processes ignore Ctrl+C: the study stops them itself
        # (and they take their simulations with them), without a traceback
        # from every worker.
        previous = signal.signal(signal.SIGINT, signal.SIG_IGN)
        try:
            self.local = distributed.LocalCluster(
                n_workers=self.workers, threads_per_worker=1, processes=True,
                host=LOOPBACK, scheduler_port=0,
                # the scheduler always serves HTTP (health, metrics): on
                # the loopback address too, on a free port
                dashboard_address=f"{LOOPBACK}:0",
                worker_dashboard_address=f"{LOOPBACK}:0", silence_logs=logging.CRITICAL,
                memory_limit=0)
            self.client = distributed.Client(self.local, timeout=CONNECT_TIMEOUT_S)
        finally:
            signal.signal(signal.SIGINT, previous)
        return self

    def describe(self):
        if self.local is not None:
            return f"a local Dask cluster of {self.workers} workers on {LOOPBACK}"
        return f"the Dask scheduler at {self.scheduler}"

    def close(self):
        """Closes the client and a local cluster (its workers end, and their
        simulations with them)."""
        _silent()
        for thing in (self.client, self.local):
            if thing is None:
                continue
            try:
                thing.close(timeout=10) if thing is self.client else thing.close()
            except Exception:   # noqa: BLE001 - closing after a fault
                pass
        self.client = None
        self.local = None

    def __exit__(self, *exc):
        self.close()
        return False

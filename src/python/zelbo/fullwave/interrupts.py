"""Ctrl+C held back while a block runs and raised once it is done.

An import that a KeyboardInterrupt hits can fail with another error (NumPy
turns it into an ImportError), so the imports of the start run with the
interrupt held back; it then ends the run as any Ctrl+C does.
"""
import signal


class DeferredInterrupt:
    def __enter__(self):
        self.caught = False
        self.old = signal.signal(signal.SIGINT, self._catch)
        return self

    def _catch(self, signum, frame):
        self.caught = True

    def __exit__(self, kind, value, traceback):
        signal.signal(signal.SIGINT, self.old)
        if self.caught:
            raise KeyboardInterrupt
        return False

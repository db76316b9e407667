"""The result folder of a run: a folder zelbo fullwave made or took over
when it was empty, known by its marker file, locked while a run uses it.

- A folder that does not exist is made; an empty one is taken over; one
  that holds the marker of an earlier run is used again.  Any other folder
  is refused before anything in it is touched.
- The marker file is also the lock: a run holds an exclusive lock on it
  from the start to its end (the kernel lets it go when the run ends in
  any way), so a second run into the same folder is refused at once.
- The scratch files of openEMS live in the subfolder "sim", which only a
  run holding the lock empties.
"""
import errno
import fcntl
import os
import shutil

MARKER = "zelbo-fullwave.txt"
MARKER_TEXT = ("This folder holds the results of zelbo fullwave; a later run "
               "replaces them.\n")
SCRATCH = "sim"


class FolderRefused(Exception):
    """The folder cannot be used: one line that says why."""


class ResultFolder:
    """An owned, locked result folder; close() (or the end of the process)
    lets the lock go."""

    def __init__(self, path, lock_fd):
        self.path = path
        self._fd = lock_fd

    @property
    def scratch(self):
        return os.path.join(self.path, SCRATCH)

    def file(self, name):
        return os.path.join(self.path, name)

    def fresh_scratch(self):
        """An empty scratch folder (the files of an earlier run removed)."""
        shutil.rmtree(self.scratch, ignore_errors=True)
        os.makedirs(self.scratch)
        return self.scratch

    def remove(self, names):
        for name in names:
            try:
                os.unlink(self.file(name))
            except FileNotFoundError:
                pass

    def close(self):
        if self._fd is not None:
            os.close(self._fd)
            self._fd = None


def is_result_folder(path):
    return os.path.isfile(os.path.join(path, MARKER))


def claim(path):
    """Makes or takes the folder and locks it; raises FolderRefused."""
    shown = path
    try:
        os.makedirs(path, exist_ok=True)
    except FileExistsError:
        raise FolderRefused(f"{shown} exists and is not a folder") from None
    except OSError as e:
        raise FolderRefused(f"cannot make the folder {shown}: {e.strerror}") from None
    if not os.path.isdir(path):
        raise FolderRefused(f"{shown} exists and is not a folder")
    marker = os.path.join(path, MARKER)
    try:
        names = os.listdir(path)
    except OSError as e:
        raise FolderRefused(f"cannot read the folder {shown}: {e.strerror}") from None
    if MARKER not in names and names:
        raise FolderRefused(
            f"{shown} is not empty and was not made by zelbo fullwave (it has no "
            f"{MARKER}); nothing in it was changed: choose a new or empty folder")
    if MARKER in names and (os.path.islink(marker) or not os.path.isfile(marker)):
        raise FolderRefused(f"{marker} is not a plain file; nothing in {shown} was changed")
    try:
        fd = os.open(marker, os.O_RDWR | os.O_CREAT | os.O_NOFOLLOW | os.O_CLOEXEC, 0o666)
    except OSError as e:
        raise FolderRefused(f"cannot write into {shown}: {e.strerror}") from None
    try:
        fcntl.flock(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
    except OSError as e:
        os.close(fd)
        if e.errno in (errno.EWOULDBLOCK, errno.EAGAIN):
            raise FolderRefused(f"{shown} is in use by another run of zelbo fullwave; "
                                "wait for it to end or choose another folder") from None
        raise FolderRefused(f"cannot lock {marker}: {e.strerror}") from None
    if os.fstat(fd).st_size == 0:
        os.write(fd, MARKER_TEXT.encode())
    return ResultFolder(path, fd)

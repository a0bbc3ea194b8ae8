# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""What every session of the harness has, whatever shows the window: a folder of its own,
the environment its programs get, the processes it starts and their logs, and its end."""

import abc
import os
import shutil
import subprocess
import tempfile

from .processes import die_with_parent, log_tail, stop


class Session(abc.ABC):
    """A folder of its own (tmp), removed at the end, where the logs of what the session
    starts are kept; the environment its programs get (env): the caller's, without the
    variables named in DROPPED; and the processes it starts for as long as it lasts,
    ended in the reverse order by close().

    A session opens as it is made, by _open(), and closes by close() or at the end of a
    with block; one that fails to open closes what it had opened before it fails.
    """

    PREFIX = "zabrolo-"
    DROPPED = ()
    # How much of a log an error message quotes, from its end.
    LOG_TAIL = 3000

    def __init__(self):
        self.tmp = tempfile.mkdtemp(prefix=self.PREFIX)
        self.env = {name: value for name, value in os.environ.items()
                    if name not in self.DROPPED}
        self.processes = []
        try:
            self._open()
        except BaseException:
            self.close()
            raise

    @abc.abstractmethod
    def _open(self):
        """Starts what the session is made of, and completes its environment."""

    # Logs.
    def log_path(self, name):
        """The log NAME.log in the session's folder."""
        return os.path.join(self.tmp, name + ".log")

    def log(self, name):
        """The end of the log NAME.log, for an error message."""
        return log_tail(self.tmp, name, self.LOG_TAIL)

    # Processes.
    def program_env(self, extra=None):
        """The environment of a program run in the session, with extra added."""
        return dict(self.env, **(extra or {}))

    def spawn(self, args, env=None, **kwargs):
        """Starts a program with the session's environment (or env); Popen's arguments."""
        kwargs.setdefault("stdin", subprocess.DEVNULL)
        return subprocess.Popen(args, env=env or self.env, **kwargs)

    def start(self, name, args, env=None, **kwargs):
        """Starts a process that lasts as long as the session, its output into NAME.log.
        It ends at close(), or with the test process if that dies first."""
        with open(self.log_path(name), "wb") as log:
            process = self.spawn(args, env=env, stdout=log, stderr=log,
                                 preexec_fn=die_with_parent, **kwargs)
        self.processes.append(process)
        return process

    def _check_running(self, process, name):
        """Fails, quoting its log, if the process started as name has exited."""
        if process.poll() is not None:
            raise RuntimeError("%s exited with status %d:\n%s" % (name, process.returncode,
                                                                  self.log(name)))

    def run(self, args, check=True, timeout=30):
        """Runs a tool in the session to its end and returns its standard output; with
        check, fails when it fails."""
        process = self.spawn(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        try:
            out, err = process.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            process.kill()
            process.communicate()
            raise
        if check and process.returncode != 0:
            raise RuntimeError("%s failed (%d): %s" % (" ".join(args), process.returncode,
                                                       err.decode(errors="replace")))
        return out

    # The end.
    def close(self):
        for process in reversed(self.processes):
            stop(process)
        shutil.rmtree(self.tmp, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *_exc):
        self.close()

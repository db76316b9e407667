/*
 * Links system error numbers, the program's own failure values and the text the operator reads. An
 * errno value becomes a Failure in failure_from_errno, and failure_message turns that into its
 * German line; fatal_failure instead throws it together with the place it happened. No state is
 * kept, so the caller has to pass errno on before another system call overwrites it.
 */
#include "console/failure.h"

#include <cerrno>

#include "text/cp437.h"

namespace zelbo {

std::string_view failure_message(Failure failure) {
    switch (failure) {
        case Failure::paper_out: return "Papier zu Ende"_cp;
        case Failure::device_timeout: return "Laufzeitfehler am Gerät"_cp;
        case Failure::device_fault: return "Gerätefehler"_cp;
        case Failure::device_unavailable: return "Gerät nicht verfügbar"_cp;
        case Failure::device_io: return "Geräte-E/A-Fehler"_cp;
        case Failure::bad_file_name: return "Unzulässiger Dateiname"_cp;
        case Failure::bad_file_name_or_number: return "Falscher Dateiname oder Dateinummer"_cp;
        case Failure::path_not_found: return "Pfad nicht gefunden"_cp;
        case Failure::path_access: return "Pfad-/Datei-Zugriffsfehler"_cp;
        case Failure::permission_denied: return "Zugriff nicht gestattet"_cp;
        case Failure::disk_full: return "Diskette/Festplatte voll"_cp;
        case Failure::disk_not_ready: return "Diskette nicht bereit"_cp;
        case Failure::media_error: return "Datenträgerfehler"_cp;
        case Failure::file_not_found: return "Datei nicht gefunden"_cp;
        case Failure::input_past_end: return "Eingabe nach Dateiende"_cp;
        case Failure::division_by_zero: return "Division durch Null"_cp;
        case Failure::overflow: return "Überlauf"_cp;
        case Failure::illegal_function_call: return "Unzulässiger Funktionsaufruf"_cp;
    }
    // Reached only by a value outside the enumeration. The switch has no default, so compiler
    // warnings can still point at an enumerator without a message.
    return "Geräte-E/A-Fehler"_cp;
}

// Call this only after a failure: 0 also falls to the default and comes out as device_io. ENOENT
// gives path_not_found, never file_not_found.
Failure failure_from_errno(int error_number) {
    switch (error_number) {
        case ENOENT:
        case ENOTDIR: return Failure::path_not_found;
        case EACCES:
        case EPERM:
        case EROFS: return Failure::permission_denied;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return Failure::disk_full;
        case ENAMETOOLONG:
        case EINVAL:
        case EILSEQ: return Failure::bad_file_name;
        case EISDIR:
        case ELOOP:
        case EBUSY:
        case ETXTBSY: return Failure::path_access;
        case ENXIO:
        case ENODEV: return Failure::device_unavailable;
        case EAGAIN:
        case ETIMEDOUT: return Failure::device_timeout;
        case EPIPE: return Failure::device_fault;
        default: return Failure::device_io;
    }
}

// The location is copied into the exception, so the caller's buffer may vanish during unwinding.
void fatal_failure(Failure failure, std::string_view location) { throw FatalFailure{failure, std::string(location)}; }

}  // namespace zelbo

/*
 * Implements the system disk: DiscoDelSistema passes each Disco operation straight to the sistema
 * layer or to std::filesystem, and discoDelSistema() hands out its one shared instance. Moves,
 * removals, second names, single-file flushes and exclusive opens go through esperandoRetencion,
 * which retries a failure while it looks like another program's brief hold. Flushing several files
 * first asks the system to start writing each, then flushes them one by one through the base
 * class.
 */
#include "disco.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

namespace pontavia {

namespace {

// A virus scanner, a search indexer or a backup tool opens a freshly written file for a few
// milliseconds, and a move or removal of it then fails as if the file were in use. Such a
// failure is tried again, with a growing wait (25, 50, 75 ms...), for about a second in all;
// a file held longer (Tamberlo has it open) fails as before. intento returns whether it
// succeeded; enUso whether its failure was such a hold.
template <typename Intento, typename EnUso> bool esperandoRetencion(Intento intento, EnUso enUso) {
    constexpr auto kPaso = std::chrono::milliseconds(25);
    constexpr auto kTotal = std::chrono::milliseconds(1000);
    std::chrono::milliseconds esperado{0};
    // Worked waits: after failures 1 to 9 it sleeps 25, 50 … 225 ms, so esperado reaches 900 and
    // then 1125; the tenth failure then sees esperado >= kTotal and returns false. That is at most
    // ten attempts and 1125 ms asleep.
    for (int n = 1;; ++n) {
        if (intento()) return true;
        // enUso runs only after a failure, so it reads the error that attempt left set.
        if (!enUso() || esperado >= kTotal) return false;
        // The attempt's error is saved across the sleep and restored afterwards, so the next
        // check, or a caller giving up, sees that error and not whatever the wait leaves behind.
        const int error = sistema::ultimoError();
        std::this_thread::sleep_for(kPaso * n);
        esperado += kPaso * n;
        sistema::fijarError(error);
    }
}

// The usual test: a failure counts as a hold when sistema::enUsoPorOtro accepts the last error (on
// POSIX: EBUSY, ETXTBSY or EWOULDBLOCK).
template <typename Intento> bool esperandoRetencion(Intento intento) {
    return esperandoRetencion(intento,
                              [] { return sistema::enUsoPorOtro(sistema::ultimoError()); });
}

// Straight through to the system's half of the seam (sistema_posix.cpp, sistema_win32.cpp).
class DiscoDelSistema final : public Disco {
  public:
    sistema::Archivo crearJunto(const std::filesystem::path& destino,
                                std::filesystem::path& creado) override {
        return sistema::crearJunto(destino, creado);
    }
    long long escribir(sistema::Archivo& archivo, const char* datos, std::size_t n) override {
        return archivo.escribir(datos, n);
    }
    long long escribirEn(sistema::Archivo& archivo, std::uint64_t desde, const char* datos,
                         std::size_t n) override {
        return archivo.escribirEn(desde, datos, n);
    }
    bool vaciar(sistema::Archivo& archivo) override { return archivo.vaciar(); }
    bool cerrar(sistema::Archivo& archivo) override { return archivo.cerrar(); }
    bool vaciarArchivo(const std::filesystem::path& ruta) override {
        return esperandoRetencion([&] { return sistema::vaciarArchivo(ruta); });
    }
    // Each flush waits for the disk. Where the system can begin the writing without waiting,
    // all the files are begun first: the first flush finds the others on their way (on a
    // journaling file system, one commit takes them all), and those after it have little left
    // to wait for.
    std::size_t vaciarArchivos(const std::vector<std::filesystem::path>& rutas) override {
        // adelantarVaciado reports nothing; it only starts the writing. Every file is still
        // flushed, and checked, by the base class below.
        for (const auto& ruta : rutas)
            sistema::adelantarVaciado(ruta);
        // The base loop calls vaciarArchivo through the virtual, so each flush here also gets the
        // retry on a hold.
        return Disco::vaciarArchivos(rutas);
    }
    bool vaciarEntradas(const std::filesystem::path& carpeta) override {
        return sistema::vaciarEntradas(carpeta);
    }
    bool reemplazar(const std::filesystem::path& desde,
                    const std::filesystem::path& hasta) override {
        return esperandoRetencion([&] { return sistema::reemplazar(desde, hasta); });
    }
    bool borrar(const std::filesystem::path& ruta) override {
        return esperandoRetencion([&] { return sistema::borrar(ruta); });
    }
    bool enlazar(const std::filesystem::path& existente,
                 const std::filesystem::path& nuevo) override {
        return esperandoRetencion([&] { return sistema::enlazar(existente, nuevo); });
    }
    bool borrarCarpeta(const std::filesystem::path& carpeta) override {
        return sistema::borrarCarpeta(carpeta);
    }
    void retirarSiAbandonado(const std::filesystem::path& ruta) override {
        sistema::retirarSiAbandonado(ruta);
    }
    sistema::Archivo retenerEnUso(const std::filesystem::path& carpeta) override {
        // The folder handle from abrirCarpeta lives only for this call; sistema::retenerEnUso
        // returns its own handle, which keeps the hold after the first one closes.
        return sistema::retenerEnUso(sistema::abrirCarpeta(carpeta), carpeta);
    }
    sistema::Archivo retenerAbandonada(const std::filesystem::path& carpeta) override {
        return sistema::retenerAbandonada(carpeta);
    }
    bool crearCarpeta(const std::filesystem::path& carpeta) override {
        return sistema::crearCarpeta(carpeta);
    }
    std::filesystem::path crearCarpetaUnica(const std::filesystem::path& base,
                                            std::string_view prefijo) override {
        return sistema::crearCarpetaUnica(base, prefijo);
    }
    bool listar(const std::filesystem::path& carpeta,
                std::vector<std::filesystem::path>& entradas) override {
        std::error_code ec;
        // The error_code forms of the constructor and of increment raise nothing; an error
        // part-way stops the loop, leaves the entries already appended in entradas, and returns
        // false.
        std::filesystem::directory_iterator it(carpeta, ec);
        for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
            entradas.push_back(it->path());
        return !ec;
    }
    sistema::Archivo abrirExclusivo(const std::filesystem::path& ruta,
                                    sistema::Retencion& resultado) override {
        sistema::Archivo archivo;
        // Retried only while resultado says EnUso. The bool this returns is not used: the caller
        // learns the outcome from resultado, and archivo is open only when that is Tomada.
        esperandoRetencion(
            [&] {
                archivo = sistema::abrirExclusivo(ruta, resultado);
                return resultado == sistema::Retencion::Tomada;
            },
            [&] { return resultado == sistema::Retencion::EnUso; });
        return archivo;
    }

    Entrada examinar(const std::filesystem::path& ruta) override {
        std::error_code ec;
        const auto estado = std::filesystem::status(ruta, ec);
        // status follows links, so a dangling link, like any error, reads as Ninguna.
        if (ec || !std::filesystem::exists(estado)) return Entrada::Ninguna;
        if (std::filesystem::is_regular_file(estado)) return Entrada::Archivo;
        if (std::filesystem::is_directory(estado)) return Entrada::Carpeta;
        return Entrada::Otra;
    }
    std::filesystem::path nombreEnCarpeta(const std::filesystem::path& ruta) override {
        return sistema::nombreEnCarpeta(ruta);
    }
    std::optional<std::uintmax_t> tamano(const std::filesystem::path& ruta) override {
        std::error_code ec;
        const auto bytes = std::filesystem::file_size(ruta, ec);
        if (ec) return std::nullopt;
        return bytes;
    }
    std::optional<std::filesystem::file_time_type>
    modificado(const std::filesystem::path& ruta) override {
        std::error_code ec;
        const auto cuando = std::filesystem::last_write_time(ruta, ec);
        if (ec) return std::nullopt;
        return cuando;
    }
    std::filesystem::path carpetaTemporal() override {
        // temp_directory_path raises filesystem_error when it finds no usable folder, which is the
        // behaviour carpetaTemporal promises.
        return std::filesystem::temp_directory_path();
    }
    bool crearCarpetas(const std::filesystem::path& carpeta, std::error_code& error) override {
        // An existing folder makes create_directories return false without setting error, so this
        // still returns true for it.
        std::filesystem::create_directories(carpeta, error);
        return !error;
    }

    Mapeo mapear(const std::filesystem::path& ruta, Mapeo::Acceso acceso) override {
        return Mapeo(ruta, acceso);
    }
    std::optional<Mapeo> mapearAbierto(const sistema::Archivo& archivo) override {
        return Mapeo::deAbierto(archivo);
    }
    sistema::Archivo::Lectura leerTodo(const sistema::Archivo& archivo,
                                       std::string& datos) override {
        return archivo.leerTodo(datos);
    }
    sistema::Archivo abrirLectura(const std::filesystem::path& ruta) override {
        return sistema::abrirLectura(ruta);
    }
    long long leerEn(const sistema::Archivo& archivo, std::uint64_t desde, char* datos,
                     std::size_t n) override {
        return archivo.leerEn(desde, datos, n);
    }
    bool leerArchivo(const std::filesystem::path& ruta, std::string& datos) override {
        std::ifstream f(ruta, std::ios::binary);
        std::ostringstream s;
        // The failure is checked on f, not on s: a file that did not open leaves f failed, while
        // an empty file fails only s (nothing was inserted) and reads as an empty string.
        s << f.rdbuf();
        if (!f) return false;
        datos = s.str();
        return true;
    }
};

} // namespace

std::size_t Disco::vaciarArchivos(const std::vector<std::filesystem::path>& rutas) {
    // Stops at the first failure, and the files after it are not flushed: for three paths where
    // the second fails, this returns 1. An empty list returns 0, which equals its size and so
    // means all are safe.
    for (std::size_t i = 0; i < rutas.size(); ++i)
        if (!vaciarArchivo(rutas[i])) return i;
    return rutas.size();
}

Disco& discoDelSistema() {
    // A function-local static is made once, on first use, with its initialization thread-safe;
    // every caller shares this one instance.
    static DiscoDelSistema disco;
    return disco;
}

} // namespace pontavia

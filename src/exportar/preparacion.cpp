#include "preparacion.h"

#include "archivo_atomico.h"
#include "bloqueo.h"
#include "carpeta_tamberlo.h"
#include "error.h"
#include "esquema_tamberlo.h"
#include "exportar.h"
#include "informe.h"
#include "movimiento.h"
#include "plataforma.h"
#include "registro_conjunto.h"
#include "restos.h"
#include "sistema.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace pontavia {

namespace {

constexpr const char* kPrefijo = ".pontavia-preparacion-";

[[noreturn]] void fallo(const std::filesystem::path& carpeta) {
    throw Error(ClaseError::FalloDeDisco, Hecho::CarpetaNoEscrita, {.archivo = carpeta.string()},
                sistema::textoError(sistema::ultimoError()));
}

std::vector<std::string> archivosDe(const ConjuntoTablas& conjunto) {
    std::vector<std::string> archivos;
    for (const auto& t : conjunto.tablas)
        archivos.push_back(t + ".DBF");
    for (const auto& t : conjunto.indices)
        archivos.push_back(t + ".MDX");
    return archivos;
}

} // namespace

const ConjuntoTablas& tablasExportadas() {
    static const ConjuntoTablas conjunto = [] {
        ConjuntoTablas c;
        for (const VistaTabla& t : tamberlo::kTablasTamberlo) {
            if (t.exportada()) c.tablas.push_back(t.nombre);
            if (t.papel == Papel::ExportadaConIndice) c.indices.push_back(t.nombre);
        }
        return c;
    }();
    return conjunto;
}

CarpetaPreparacion::CarpetaPreparacion(Disco& disco, const std::filesystem::path& base)
    : disco_(disco), ktemp_(base) {
    completarMovimientosInterrumpidos(disco_, base);
    // Another run clearing the folder may take the new one for abandoned before it is held:
    // it is made again, a few times at most.
    constexpr int kIntentos = 5;
    for (int intento = 1;; ++intento) {
        const auto carpeta = disco_.crearCarpetaUnica(base, kPrefijo);
        if (carpeta.empty())
            throw Error(ClaseError::FalloDeDisco, Hecho::PreparacionNoHecha,
                        {.archivo = base.string()}, sistema::textoError(sistema::ultimoError()));
        retencion_ = disco_.retenerEnUso(carpeta);
        if (retencion_.abierto()) {
            carpeta_ = carpeta;
            return;
        }
        if (intento == kIntentos)
            throw Error(ClaseError::FalloDeDisco, Hecho::PreparacionRetirada,
                        {.archivo = base.string()});
    }
}

CarpetaPreparacion::~CarpetaPreparacion() {
    // Released first: Windows removes no folder that a handle is open on. Should the removal
    // fail, the next run removes what is left.
    retencion_ = sistema::Archivo();
    if (!pendiente_) disco_.borrarCarpeta(carpeta_);
}

void CarpetaPreparacion::confirmar(const std::filesystem::path& entrantes,
                                   const ConjuntoTablas& conjunto, ArchivoPreparado* informe) {
    // Hold every table Tamberlo may have open before touching any of them.
    // Each folder is read once for all the names, the Tamberlo folder again after the locks.
    const auto archivos = archivosDe(conjunto);
    std::vector<BloqueoExclusivo> bloqueos;
    for (const auto& actual : buscarEnCarpeta(ktemp_, archivosDe({conjunto.tablas, {}}), disco_))
        if (existeArchivo(actual, disco_)) bloqueos.emplace_back(disco_, actual);
    const auto entrantesPorNombre = buscarEnCarpeta(entrantes, archivos, disco_);
    const auto registroEntrante = buscarEnCarpeta(entrantes, kRegistroConjunto, disco_);
    const std::vector<std::filesystem::path> destinos = buscarEnCarpeta(ktemp_, archivos, disco_);
    std::vector<bool> habia;
    for (const auto& destino : destinos)
        habia.push_back(existeArchivo(destino, disco_));

    // The plan of the move, and the record of the set replaced: where it came from, as the
    // record of the set in place says, and which tables it holds, so that restaurar removes a
    // table only where there was none, never where one was lost. Every file the move brings
    // in is to be made safe on disk, the tables first.
    PlanMovimiento plan;
    plan.generacion = kCarpetaAnterior;
    RegistroConjunto apartado{origenEnCarpeta(), {}};
    std::vector<std::filesystem::path> porVaciar;
    const auto entra = [&](const std::filesystem::path& ruta, const std::filesystem::path& nombre) {
        plan.entradas.push_back(
            {ruta.lexically_relative(ktemp_).generic_string(), nombre.filename().string()});
        porVaciar.push_back(ruta);
    };
    for (std::size_t i = 0; i < archivos.size(); ++i) {
        const auto& entrante = entrantesPorNombre[i];
        if (habia[i] && i < conjunto.tablas.size()) apartado.tablas.push_back(conjunto.tablas[i]);
        // A file takes the name its predecessor had, or its own when it had none.
        if (existeArchivo(entrante, disco_))
            entra(entrante, habia[i] ? destinos[i] : entrante);
        else if (habia[i])
            plan.retiradas.push_back(destinos[i].filename().string());
    }
    const std::size_t tablasPorVaciar = porVaciar.size();
    // The incoming set's record takes the place of the one in place, which no longer says
    // what the folder holds.
    const auto registroEnCarpeta = buscarEnCarpeta(ktemp_, kRegistroConjunto, disco_);
    if (existeArchivo(registroEntrante, disco_))
        entra(registroEntrante, registroEnCarpeta);
    else if (existeArchivo(registroEnCarpeta, disco_))
        plan.retiradas.push_back(registroEnCarpeta.filename().string());
    if (informe) {
        informe->confirmar();
        entra(informe->destino(), buscarEnCarpeta(ktemp_, kNombreInforme, disco_));
    }
    const auto apartados = carpeta_ / kApartados;
    if (!disco_.crearCarpeta(apartados)) fallo(carpeta_);
    escribirAtomico(disco_, apartados / kRegistroConjunto, textoRegistro(apartado), Durable::No);
    // Under a name of its own until the files it names are safe: only then does it become the
    // record of the move.
    const auto planEscrito = carpeta_ / kMovimientoEscrito;
    escribirAtomico(disco_, planEscrito, textoPlan(plan), Durable::No);

    // Every file written for the move (the incoming set, its record, the report, the kept
    // set's record and the plan) was written without waiting for the disk: all are made safe
    // on it together, once, before any name changes.
    porVaciar.push_back(apartados / kRegistroConjunto);
    porVaciar.push_back(planEscrito);
    if (const std::size_t i = disco_.vaciarArchivos(porVaciar); i < porVaciar.size()) {
        if (i < tablasPorVaciar && sistema::enUsoPorOtro(sistema::ultimoError()))
            tablaEnUso(ktemp_ / porVaciar[i].filename());
        fallo(porVaciar[i].parent_path());
    }
    // Windows refuses to move a file that a handle of ours holds open: the locks go just
    // before the first move.
    bloqueos.clear();

    // The files in place keep a second name in the staging folder, so that the set they make
    // is whole on disk throughout, and the next run finds it there should this one be cut off.
    for (std::size_t i = 0; i < archivos.size(); ++i)
        if (habia[i]) apartar(destinos[i], apartados / destinos[i].filename());
    if (!disco_.vaciarEntradas(apartados)) fallo(apartados);
    // The record is the point of no return: once its name is on disk, the move is finished, by
    // this run or by the next.
    if (!disco_.reemplazar(planEscrito, carpeta_ / kRegistroMovimiento)) fallo(carpeta_);
    if (!disco_.vaciarEntradas(carpeta_)) fallo(carpeta_);
    pendiente_ = true;
    try {
        completarMovimiento(disco_, ktemp_, carpeta_, plan);
    } catch (const Error&) {
        // A moment's failure; one that lasts is left to the next run.
        completarMovimiento(disco_, ktemp_, carpeta_, plan);
    }
    pendiente_ = false;
}

std::optional<OrigenConjunto> CarpetaPreparacion::origenEnCarpeta() {
    std::string texto;
    RegistroConjunto registro;
    // A folder whose tables an older Pontavia wrote, or whose record is gone or damaged: where
    // they came from is not known, and the kept set says so. A record there that cannot be
    // read now is not taken for one that says nothing: the run stops before any name changes.
    const auto ruta = buscarEnCarpeta(ktemp_, kRegistroConjunto, disco_);
    if (!existeArchivo(ruta, disco_)) return std::nullopt;
    if (!disco_.leerArchivo(ruta, texto))
        throw Error(ClaseError::FalloDeDisco, Hecho::ArchivoNoLeido, {.archivo = ruta.string()});
    if (!leerRegistro(texto, registro)) return std::nullopt;
    return registro.origen;
}

void CarpetaPreparacion::apartar(const std::filesystem::path& actual,
                                 const std::filesystem::path& copia) {
    if (disco_.enlazar(actual, copia)) return;
    // Where the file system has no second names, a copy safe on disk stands in.
    std::string bytes;
    if (!disco_.leerArchivo(actual, bytes)) fallo(ktemp_);
    escribirAtomico(disco_, copia, bytes);
}

void completarMovimientoInterrumpido(const std::filesystem::path& ktemp, Disco& disco) {
    completarMovimientosInterrumpidos(disco, ktemp);
}

bool hayMovimientoInterrumpido(const std::filesystem::path& base, Disco& disco) {
    std::vector<std::filesystem::path> entradas;
    disco.listar(base.empty() ? "." : base, entradas);
    for (const auto& entrada : entradas)
        if (esNombreTemporal(entrada.filename().string(), kPrefijo) &&
            movimientoPendiente(disco, entrada))
            return true;
    return false;
}

void completarMovimientosInterrumpidos(Disco& disco, const std::filesystem::path& base) {
    std::vector<std::filesystem::path> entradas;
    // A listing cut short still clears what it found; the next run clears the rest.
    disco.listar(base.empty() ? "." : base, entradas);
    for (const auto& entrada : entradas) {
        if (!esNombreTemporal(entrada.filename().string(), kPrefijo)) continue;
        if (movimientoPendiente(disco, entrada)) {
            // Held while it is finished: a live run's folder is not to be touched, and no other
            // run finishes the same move at once.
            sistema::Archivo retencion = disco.retenerAbandonada(entrada);
            if (!retencion.abierto()) continue;
            const auto ruta = entrada / kRegistroMovimiento;
            sistema::Retencion tomado;
            const sistema::Archivo registro = disco.abrirExclusivo(ruta, tomado);
            if (tomado == sistema::Retencion::EnUso) continue; // another run finishes it
            std::string texto;
            // A record that cannot be read now may be read later: a run going on meanwhile
            // would put its own tables in place, and finishing the old move afterwards would
            // then mix the two schools' tables. The run stops, nothing changed.
            if (tomado != sistema::Retencion::Tomada ||
                disco.leerTodo(registro, texto) == sistema::Archivo::Lectura::Fallo)
                throw Error(ClaseError::FalloDeDisco, Hecho::MovimientoNoLeido,
                            {.archivo = ruta.string()},
                            sistema::textoError(sistema::ultimoError()));
            PlanMovimiento plan;
            if (!leerPlan(texto, plan))
                continue; // damaged for good; its second names may be a set's only copy: it stays
            completarMovimiento(disco, base, entrada, plan);
        }
        disco.retirarSiAbandonado(entrada);
    }
}

} // namespace pontavia

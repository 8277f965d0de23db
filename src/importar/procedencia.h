#pragma once
// Whether Tamberlo's timetable belongs to the VELMORA file chosen for it: what the written
// lessons resolve to through the tables, set against what the file's sections hold. A
// timetable of another school, or tables exported from another file after the timetable was
// made, must not reach VELMORA, where the result would replace the school's timetable.
#include "informe.h"
#include "xml_bien_formado.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pontavia {

// The chosen file's school, as the error names it.
struct CentroElegido {
    std::string archivo, nombre, codigoInterno, curso;
};

class ProcedenciaHorario {
  public:
    enum Item { Materia, Grupo, Profesor, Aula };

    // A lesson Tamberlo placed (day and hour not 0), written or not.
    void colocada() { ++colocadas_; }
    // A lesson written.
    void escrita() { ++escritas_; }
    // An item the written lessons resolved to, once for each row of its table they found:
    // Tamberlo's code, VELMORA's identifier and how many lessons. Rows that share an
    // identifier are one item of VELMORA's, named by the first row told.
    void usado(Item item, std::string_view codigo, const std::string& identificador,
               std::size_t lecciones) {
        usos_[item].push_back({std::string(codigo), identificador, lecciones});
    }

    // Raises when lessons were placed and none was written, or when the file holds VELMORA's
    // sections and none of the lessons' subjects; otherwise the items the file lacks go first
    // into the report, each with how many lessons it concerns, and the run goes on.
    void decidir(const IdentificadoresCentro& centro, const CentroElegido& elegido,
                 Informe& informe) const;

  private:
    struct Uso {
        std::string codigo, identificador;
        std::size_t lecciones = 0;
    };
    std::array<std::vector<Uso>, 4> usos_;
    std::size_t colocadas_ = 0, escritas_ = 0;
};

} // namespace pontavia
